#pragma once

// What assistive technologies such as the screen reader Orca are shown of the window: the window
// as a frame whose title can be read, the drawing as a picture, the fields with their text read
// whole and each change told as it happened, and the notices that announce each result.

// Puts the program's accessible interfaces in place of Qt's, and holds back Qt's own notices of
// the fields' text, which the fields send themselves. Once for the whole program, as it starts.
void installer_accessibilite();
