#include "fenetre.h"

void calculer_pente() {}
