/*
 * Expands the header's value list into the session values' definitions.
 */
#include "state/Globals.h"

RIS_DEFINE_PROGRAM_VALUES(session, RIS_SESSION_VALUES)
