// PLACEHOLDER until player control lands.
#include "shell/globals.h"
int TPlayer::Update() { platform::FlushKeyboard(); return 0; }
