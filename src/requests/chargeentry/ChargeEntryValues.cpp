/*
 * Turns the header's value list into definitions, keeping both in step.
 */
#include "requests/chargeentry/ChargeEntryValues.h"

RIS_DEFINE_PROGRAM_VALUES(chargeentry, RIS_CHARGE_ENTRY_VALUES)
