/*
 * Defines the one ShowModule object that the show's code shares.
 */
#include "vorpsave/vorpgame_state.h"

ShowModule g_showModule;
