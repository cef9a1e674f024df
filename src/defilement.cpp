#include "defilement.h"

#include <QLayout>
#include <QStyle>
#include <algorithm>

Defilement::Defilement()
{
    auto *contenu = new QWidget;
    contenu->setObjectName("contenu");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // the focus goes to the widgets inside
    setWidget(contenu);
}

void Defilement::ajuster_le_contenu()
{
    const QLayout *disposition = widget()->layout();
    if (!disposition) // not laid out yet
        return;
    const QSize place = maximumViewportSize(); // the window without scroll bars
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int minimum = disposition->minimumSize().width();
    int largeur = 0, hauteur = 0;
    bool verticale = false;
    for (int passe = 0; passe < 2; ++passe) { // a bar taken into account may call for the other
        const int visible = place.width() - (verticale ? barre : 0);
        largeur = std::max(visible, minimum);
        hauteur = disposition->totalHeightForWidth(largeur);
        verticale = hauteur > place.height() - (largeur > visible ? barre : 0);
    }
    widget()->resize(largeur, hauteur);
}

void Defilement::resizeEvent(QResizeEvent *evenement)
{
    QScrollArea::resizeEvent(evenement);
    ajuster_le_contenu();
}
