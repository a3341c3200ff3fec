/*
 * Defines the scheduling values from the same list that declares them.
 */
#include "scheduling/SchedulingValues.h"

RIS_DEFINE_PROGRAM_VALUES(scheduling, RIS_SCHEDULING_VALUES)
