// The data sources of templates that print what a procedure prepared on the
// report's own connection, or read through a procedure, rather than running a
// query of their own.
#pragma once

namespace reportdata {

// Registers every provider a template of the Reports folder may name. Safe to
// call again: a provider registered twice is replaced by itself.
void registerReportProviders();

} // namespace reportdata
