// The program's start-up, exactly as main() runs it, ending after the drawing area's first frame.

#include "fenetre.h"
#include "premiere_image.h"
#include "programme.h"

int main()
{
    QuitterApresPremiereImage quitter;
    return executer_programme([&quitter] { canvas->installEventFilter(&quitter); });
}
