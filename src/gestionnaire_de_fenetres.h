#pragma once

// What the desktop's window manager does of its own with the windows when the screen changes or a
// state is left, where window managers differ; under X11 alone.

// WORKAROUND(mutter 43 and KWin 5.27 under X11, measured; a request of the window's during a change
// of the screen): they fit their windows into a smaller screen or free area themselves and give
// them their size and place back once the screen has room again; mutter forgets to for a window
// that asked for a size or a place meanwhile, which then stays where it was squeezed. True under
// them: the program then leaves screen changes to the window manager, as a bare Qt window does.
bool gestionnaire_qui_suit_l_ecran();

// WORKAROUND(IceWM 3.3 under X11, measured; a move of the window's during a change of the screen):
// IceWM moves a window that a smaller resolution leaves partly outside back inside, to a place of
// its choosing, but keeps the window's size; a move that the program asks for meanwhile lands the
// window elsewhere than IceWM puts a bare Qt window. True under IceWM and under the window managers
// above: the program then leaves the window's place to the window manager after a change of the
// screen, and fits only its size.
bool gestionnaire_qui_replace_les_fenetres();

// WORKAROUND(Qt 6.4 to 6.11 under X11 with fluxbox 1.3, measured; a state left by deleting it):
// leaving fullscreen or maximised, fluxbox deletes the window's _NET_WM_STATE instead of emptying
// it, and Qt skips a deleted property, so that the window stays fullscreen to Qt until its next
// state, and the program leaves its size to the window manager for good. Qt is handed the
// deletion as a new value, which it reads, and finds no state in. For the whole program, once the
// application object exists.
void lire_l_etat_efface();
