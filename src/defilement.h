#pragma once

// The program's top-level window: its content fills it, and scrolls where the window is smaller
// than the content, as on a small screen or at 200 %; no frame and no scroll bar where everything
// fits. Tab brings the focused widget into view, as in any QScrollArea.

#include <QScrollArea>

class Defilement : public QScrollArea {
    Q_OBJECT

public:
    // A window with an empty content, widget(), to be given a layout whose height may follow its
    // width, as an input row that wraps does.
    Defilement();

    // Sizes the content for the window as it is: as wide as the window, less a vertical scroll
    // bar where one is needed, but no narrower than the content's minimum, and as tall as its
    // layout then wants. Qt 6.4 to 6.8 decide on the scroll bars of a resizable scroll area from
    // the width the viewport had with the last ones, so that a bar, once shown, stays where the
    // content would fit without it; the program decides here from the whole window instead.
    void ajuster_le_contenu();

protected:
    void resizeEvent(QResizeEvent *evenement) override;
};
