// PLACEHOLDER until player drawing lands.
#include "shell/player.h"
int TPlayer::Render() { return 0; }
