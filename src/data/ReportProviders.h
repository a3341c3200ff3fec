// The data sources of templates that print what a procedure prepared on the
// report's own connection, or read through a procedure, rather than running a
// query of their own.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace reporting {
struct ProviderRequest;
}

namespace reportdata {

// The value of a template parameter, its name matched without regard to case.
QVariant param(const reporting::ProviderRequest &request, const QString &name);
// A date parameter the provider cannot do without: a template lacking it is a
// fault of the template (std::runtime_error).
QDate dateParam(const reporting::ProviderRequest &request, const QString &name);

// An amount in ten-thousandths as a template prints it: exact for the two
// decimals printed.
double printedAmount(qint64 units);

// Registers every provider a template of the Reports folder may name. Safe to
// call again: a provider registered twice is replaced by itself.
void registerReportProviders();

} // namespace reportdata
