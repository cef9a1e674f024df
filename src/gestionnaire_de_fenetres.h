#pragma once

// What the desktop's window manager does of its own with the windows when the screen changes,
// where window managers differ; asked of the X server, under X11 alone.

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
