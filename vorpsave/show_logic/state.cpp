/*
 * Defines the one show state, built from its members' default values.
 */
#include "vorpsave/show_logic/state.h"

ShowModule g_showModule;
