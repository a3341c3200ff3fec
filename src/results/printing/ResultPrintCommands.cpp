/*
 * Carries out the result window's print and preview commands. The Preview command writes the
 * user's print row, reads it back, fills the window's page from it and lets the print mode choose
 * between a report template, a procedure's page template and the composed preview; the version
 * command goes from the row straight to the report. Reports pass through decideReportType and
 * showReport, composed pages through PreviewResultPages or PrintResultPages, which need the
 * section's alignment row first. The commands and report functions show their errors themselves,
 * while PrintResult and PrintResultSP let database errors reach their caller.
 */
#include "results/printing/ResultPrintCommands.h"

#include "data/PatientLookups.h"
#include "data/ReleaseFlag.h"
#include "data/ReportRunner.h"
#include "database/ResultPageParts.h"
#include "database/RtfValues.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "platform/reporting/Printing.h"
#include "platform/store/Settings.h"
#include "results/printing/Composition.h"
#include "results/printing/PrintRow.h"
#include "results/printing/SiteLogos.h"
#include "results/printing/frmPreview.h"
#include "state/HelperObjects.h"

#include <QCoreApplication>
#include <QPrinter>

#include <exception>

using namespace Qt::StringLiterals;

namespace ResultPrinting {

namespace {

const QString kReportTitle = forms::systemTitle();

// Database errors keep their readable text in description(), so that type is tried first; other
// exceptions give what(), read as UTF-8.
QString errorText(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const db::Error *>(&e)) {
        return d->description();
    }
    return QString::fromUtf8(e.what());
}

// The program folder's template path, as the callers name it.
QString programReport(const QString &name)
{
    return ModFunc::ReportPath(name);
}

// Only the exact text "1" turns direct printing on; a setting that is absent counts as "0".
bool directPrinting()
{
    return store::GetSetting(u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"DIRECTRESULTPRINTING"_s, u"0"_s) == u"1"_s;
}

// The copies setting as a 16-bit number; anything else is an error the caller
// shows.
qint16 resultCopies()
{
    const QString text = store::GetSetting(u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"RESULTPRINTCOPIES"_s, u"1"_s);
    bool ok = false;
    // Read as a floating-point number so that a fraction is rounded, not refused: "2.4" gives 2
    // copies. An empty or non-numeric text throws, and an absent setting gives 1.
    const double n = text.trimmed().toDouble(&ok);
    if (!ok || n < -32768.5 || n > 32767.5) {
        throw std::runtime_error("Type mismatch");
    }
    return static_cast<qint16>(qRound(n));
}

// Both settings are read before the report is opened, so a copies text that is not a number stops
// it even when direct printing is off.
void showReport(const ReportType &t, const ResultWindowValues &v)
{
    const bool direct = directPrinting();
    const qint16 copies = resultCopies();
    ModFunc::ShowReport(false, t.caption, direct, copies, t.type, v.gType, v.transNo, v.hospNo, v.admNo);
}

// The page parts of the read-back row that the Preview command composes before the
// print mode's road.
void composeFromReadBack(ResultPage &page, const ResultWindowValues &v, const PrintRow &row)
{
    // The dates and the transplant text come from the row, the numbers, room and section from the
    // window.
    page[Part::EndOfReport] = Footer_EndOfReport(row.resultDate);
    page[Part::DraftNotice] = Footer_DraftNotice(row.resultDate);
    page[Part::Info] = Header_Info(v.hospNo.trimmed(), v.transNo, v.roomNo, row.transplant, v.revenueId,
                                   row.transaDate, row.exDate, row.resDate, v.numCase.trimmed(), false);
}

void fillPreviewBoxes(const ResultWindowValues &v, const PrintOptions &o)
{
    frmPreview &preview = frmPreview::shared();
    preview.load();
    preview.txtHospNum->setText(v.hospNo.trimmed());
    preview.txtgtpe->setText(v.admNo);
    preview.txtReqNum->setText(v.transNo);
    preview.txtRevID->setText(v.revenueId);
    preview.txtReqStat->setText(v.requestStatus);
    preview.txtUserid->setText(o.employeeCode);
    preview.txtrevType->setText(v.gType);
}

} // namespace

QString noPrintRowMessage()
{
    return u"There is no print copy or page template of this result to print. Please preview the result"
           u" again."_s;
}

QString printerErrorMessage()
{
    return u"Make sure that you have a printer installed.  If a "
           u"printer is installed, go into your printer properties "
           u"look under the Setup tab, and make sure the ICM checkbox "
           u"is checked and try printing again."_s;
}

// Sets just the two parts that clearContent leaves alone; the other parts are filled anew for each
// result.
ResultPage loadedWindowPage(const QString &siteCode)
{
    ResultPage page;
    page[Part::Logo1] = Header_Logo(siteCode);
    page[Part::Logo2] = Header_Logo2(siteCode);
    return page;
}

void cmdPrint1_Click(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o, ResultPage &page)
{
    try {
        // A formatted result has its own template: no print row is written, and the page and the
        // preview boxes stay as they were.
        if (o.resultFormatted) {
            PrintFormattedResult(c, v, o);
            return;
        }
        page.clearContent();
        // The body is the window's own RTF, not the copy in the row, so it needs no apostrophe
        // restoring.
        page[Part::Body] = v.interpretationRtf;
        writePrintRow(c, v, o, PrintRoad::Preview);
        // The row must be written before this read. The hospital number is trimmed here because it
        // was sent trimmed; the untrimmed text could miss the row.
        const auto row = readPrintRow(c, v.transNo, v.hospNo.trimmed(), o.employeeCode);
        if (row) {
            composeFromReadBack(page, v, *row);
        }
        // Done in every print mode, before the mode is looked at, so the shared preview form holds
        // this result's keys even when a report is shown.
        fillPreviewBoxes(v, o);
        // Modes 0 and 2 end inside the switch. The others go on to compose the remaining parts,
        // after which mode 1 shows the report and mode 3 the preview; mode 4 has opened its report
        // by then.
        switch (o.printMode) {
        case 0:
            PrintResultReport(c, v, o, o.employeeCode);
            return;
        case 2:
            // This call empties the page and refills it from the procedure, so the parts composed
            // above are not used in mode 2. False asks for the preview.
            PrintResultSP(c, page, v.transNo, v.hospNo.trimmed(), o.employeeCode, false, v.revenueId, v.requestNum, o);
            return;
        case 4:
            if (gSharedClasses) {
                gSharedClasses->UseDefaultDatabase = true;
                gSharedClasses->OpenMainReport({QCoreApplication::applicationDirPath() + u"/Reports/customised/RadioResult.rpt"_s,
                                                QString(), QString(), u"RADIOLOGY"_s, o.hospitalName,
                                                o.hospitalAddress, o.employeeCode, v.admNo, v.age});
            }
            break;
        default:
            break;
        }
        const SiteTexts site = SiteTexts::forSite(o.siteCode, o.hospitalName, o.hospitalAddress);
        // A missing row does not stop the command: the birth date, radiologists, verifier and
        // print date are then composed from empty texts.
        const PrintRow r = row.value_or(PrintRow{});
        page[Part::Header] = Header_Section(site, v.revenueId, false);
        page[Part::Patient] = Header_Patient(loadRequestNames(c, v.transNo, v.hospNo), v.age, r.birthDate,
                                             v.male ? u"MALE"_s : u"FEMALE"_s, requestingDoctorText(v));
        composeSignatures(page, v.revenueId, r.radiologist, r.radiologist2, r.radiologist3, r.verifier);
        page[Part::Disclaimer] = Footer_Disclaimer();
        page[Part::PrintDate] = Footer_PrintDate(site, r.dateToday);
        frmPreview::shared().setCaption(patientNameText(v));
        if (o.printMode == 1) {
            PrintResultReport(c, v, o, o.employeeCode);
        } else if (o.printMode == 3) {
            PreviewResultPages(c, page, Margins{}, v.revenueId, v.requestNum);
        }
    } catch (const std::exception &e) {
        forms::MsgBox(u"@Ref_cmdPrint1_only. "_s + errorText(e), forms::vbOKOnly);
    }
}

void cmdPrintVersion_Click(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o)
{
    try {
        if (o.resultFormatted) {
            PrintFormattedResult(c, v, o);
            return;
        }
        // Committed before the report opens, because the template reads this row. The Version road
        // is the one that sends the selected version.
        writePrintRow(c, v, o, PrintRoad::Version);
        PrintResultReport(c, v, o, o.employeeCode);
    } catch (const std::exception &e) {
        forms::MsgBox(u"@Ref_cmdPrintVersion. "_s + errorText(e), forms::vbOKOnly);
    }
}

ReportType decideReportType(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o)
{
    // The current doctor is global state. Clearing it first keeps an earlier doctor's id from
    // counting as permission to print below.
    StoredProcs::ClearCurrentDoctor();
    QString employee = o.employeeCode;
    StoredProcs::LoadCurrentDoctor(c, employee);
    // An unverified result gets the empty type and caption, whatever rights the user has.
    if (!StoredProcs::IsResultVerified(c, v.transNo, v.gType)) {
        return {};
    }
    // Either condition is enough: a doctor prints without the print right, and a user with the
    // right prints without being a doctor. Anyone else gets viewing only.
    if (!gCurrentDoctorID.isEmpty() || o.printResultRight) {
        return {u"PRINTRESULT"_s, u"Patient's Examination Result Viewing and Printing"_s};
    }
    return {u"VIEWRESULTONLY"_s, u"--[Patient's Examination Result Viewing Only]--"_s};
}

void PrintResultReport(db::Connection &c,
                       const ResultWindowValues &v,
                       const PrintOptions &o,
                       const QString &printUser)
{
    try {
        // Decided before the template is touched, so a database error here ends the command with
        // nothing loaded.
        const ReportType t = decideReportType(c, v, o);
        const QString path = programReport(u"RadioResult.rpt"_s);
        if (!ModFunc::FileExists(path)) {
            forms::MsgBox(u"The file "_s + path + u" does not exists. Please contact IT department."_s,
                          forms::vbCritical, kReportTitle);
            return;
        }
        ModFunc::LoadReport(path, u"RADIOLOGY"_s,
                            {QString(), o.hospitalName, o.hospitalAddress, printUser, v.admNo,
                             v.patientBirthDate});
        // LoadReport gives its outcome through this global, so it has to be tested before
        // subreports are added.
        if (!gReportLoaded) {
            return;
        }
        // Signature subreports have their own handler so that a failure returns before showReport:
        // a report missing a requested signature is not shown.
        try {
            if (o.physicianSignature) {
                ModFunc::LoadSubreport(u"Signature.rpt"_s, u"Build_file"_s, {v.radioId[0].trimmed()});
            }
            if (o.techSignature) {
                ModFunc::LoadSubreport(u"TechSignature.rpt"_s, u"Build_file"_s, {v.radTechId.trimmed()});
            }
        } catch (const std::exception &) {
            forms::MsgBox(u"Invalid subreport name."_s
                              + (o.physicianSignature ? u" Physician signature."_s : u" Tech signature."_s),
                          forms::vbCritical, kReportTitle);
            return;
        }
        showReport(t, v);
    } catch (const std::exception &e) {
        forms::MsgBox(errorText(e), forms::vbCritical, kReportTitle);
    }
}

// Works from the request number, section and selected version instead of the user's print row, so
// nothing has to be written before it. GetUserFullName is called with false here, which puts the
// initials from the options among the report's values.
void PrintFormattedResult(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o)
{
    try {
        const ReportType t = decideReportType(c, v, o);
        const QString path = programReport(u"RadioResult_Formatted.rpt"_s);
        if (!ModFunc::FileExists(path)) {
            forms::MsgBox(u"The file "_s + path + u" does not exists. Please inform Technical Support."_s,
                          forms::vbCritical);
            return;
        }
        // One print path, as for the plain result: the viewer, or a direct print of
        // the copies that a view-only user is refused. Nothing prints before the
        // report type is applied.
        ModFunc::LoadReport(path, u"RADIOLOGY"_s,
                            {v.transNo, v.revenueId, v.selectedVersion, QString(), o.hospitalName, o.hospitalAddress,
                             GetUserFullName(c, v.transcriberId, false, o), v.admNo, v.revenueId});
        if (!gReportLoaded) {
            return;
        }
        showReport(t, v);
    } catch (const std::exception &e) {
        forms::MsgBox(errorText(e), forms::vbOKOnly);
    }
}

// An empty code skips the lookup and leaves the name empty. The lookup runs even when initials are
// wanted, so a database error there shows a message and returns an empty text in both cases.
QString GetUserFullName(db::Connection &c, const QString &employeeCode, bool wantFullName, const PrintOptions &o)
{
    try {
        QString name;
        if (!employeeCode.isEmpty()) {
            const auto rows = c.call(u"PASSWORD..spPass_GetUserName"_s, {employeeCode});
            // A code without a user record stands in for the name.
            if (rows.isEmpty()) {
                name = employeeCode;
            } else {
                const db::Row &r = rows.first();
                name = r[u"LastName"_s].toText() + u", "_s + r[u"FirstName"_s].toText() + u' '
                       + r[u"MiddleName"_s].toText();
            }
        }
        return wantFullName ? name : o.userInitials;
    } catch (const std::exception &e) {
        forms::MsgBox(errorText(e), forms::vbOKOnly);
        return {};
    }
}

int PrintResult(db::Connection &c,
                 ResultPage &page,
                 const QString &refNum,
                 const QString &hospNum,
                 const QString &userId,
                 const QString &sectionCode,
                 const QString &requestNum,
                 const PrintOptions &o)
{
    // Read before the page is cleared, so a database error leaves the page as it was. With no row
    // the page keeps its logos only, and 0 pages are reported.
    const auto row = readPrintRow(c, refNum, hospNum, userId);
    page.clearContent();
    if (!row) {
        forms::MsgBox(noPrintRowMessage(), forms::vbInformation);
        return 0;
    }
    const SiteTexts site = SiteTexts::forSite(o.siteCode, o.hospitalName, o.hospitalAddress);
    page[Part::Header] = Header_Section(site, sectionCode, true);
    const PrintRow &r = *row;
    page[Part::EndOfReport] = Footer_EndOfReport(r.resultDate);
    // Age, sex and doctor are taken from the row, where the Preview command takes them from the
    // window. The print therefore shows what was stored, even if the window has changed since.
    page[Part::Patient] = Header_Patient(loadRequestNames(c, refNum, hospNum), r.age, r.birthDate, r.sex, r.doctor);
    page[Part::Info] = Header_Info(hospNum, refNum, r.roomNo, r.transplant, r.revenueId, r.transaDate, r.exDate,
                                   r.resDate, r.numCase, true);
    page[Part::DraftNotice] = Footer_DraftNotice(r.resultDate);
    page[Part::Body] = r.interpretation;
    composeSignatures(page, sectionCode, r.radiologist, r.radiologist2, r.radiologist3, r.verifier);
    page[Part::Disclaimer] = Footer_Disclaimer();
    page[Part::PrintDate] = Footer_PrintDate(site, r.dateToday);
    // The count of printed pages; 0 means that nothing was printed and the user has already been
    // told why.
    return PrintResultPages(c, page, Margins{}, sectionCode, requestNum, o.siteCode);
}

int PrintResultSP(db::Connection &c,
                   ResultPage &page,
                   const QString &refNum,
                   const QString &hospNum,
                   const QString &userId,
                   bool forPrint,
                   const QString &sectionCode,
                   const QString &requestNum,
                   const PrintOptions &o)
{
    // The flag goes to the procedure as the text "True" or "False", and below it also chooses
    // between printer and preview.
    const auto rows = c.call(u"Radiology..spRadio_PrintResultTemplate"_s,
                             {refNum, hospNum, userId, forPrint ? u"True"_s : u"False"_s});
    page.clearContent();
    if (rows.isEmpty()) {
        forms::MsgBox(noPrintRowMessage(), forms::vbInformation);
        return 0;
    }
    const db::Row &r = rows.first();
    // Restores apostrophes, as the template texts come back in stored form.
    auto col = [&](const char16_t *name) { return fromStored(r[QString::fromUtf16(name)].toText()); };
    page[Part::Header] = col(u"Header");
    // The column numbers run one behind the parts' order: Footer1 is the end of report, Footer2
    // and Footer3 are the signatures, and Header2 and Header3 are the patient and info parts.
    page[Part::EndOfReport] = col(u"Footer1");
    page[Part::Signature1] = col(u"Footer2");
    page[Part::Signature2] = col(u"Footer3");
    page[Part::Disclaimer] = col(u"Footer4");
    page[Part::DraftNotice] = col(u"Footer5");
    page[Part::PrintDate] = col(u"Footer6");
    page[Part::Patient] = col(u"Header2");
    page[Part::Info] = col(u"Header3");
    page[Part::Body] = col(u"Interpretation");
    if (forPrint) {
        return PrintResultPages(c, page, Margins{}, sectionCode, requestNum, o.siteCode);
    }
    PreviewResultPages(c, page, Margins{}, sectionCode, requestNum);
    // The preview road returns 0 whether or not the preview could be shown, since no page was
    // printed.
    return 0;
}

bool PreviewResultPages(db::Connection &c,
                        const ResultPage &page,
                        const Margins &m,
                        const QString &revenueId,
                        const QString &requestNum)
{
    std::optional<Alignment> a;
    // Covers only the alignment lookup; an exception while the pages are built goes to the caller.
    try {
        a = loadAlignment(c, Target::Preview, revenueId, requestNum);
    } catch (const db::Error &e) {
        forms::MsgBox(QString::number(e.number()) + u' ' + e.description());
        return false;
    }
    if (!a) {
        forms::MsgBox(noAlignmentMessage(revenueId), forms::vbExclamation);
        return false;
    }
    frmPreview &preview = frmPreview::shared();
    // The form is loaded before it is asked for its resolution, at which the pages are then laid
    // out.
    preview.load();
    // Shared ownership lets the form go on drawing pages after this function has returned, which
    // it does while the modeless window is still open.
    preview.setPages(std::make_shared<PreviewPages>(page, *a, m, preview.pageDpi()));
    preview.showModeless();
    return true;
}

int PrintResultPages(db::Connection &c,
                     const ResultPage &page,
                     const Margins &m,
                     const QString &revenueId,
                     const QString &requestNum,
                     const QString &siteCode)
{
    // Looked up before the printer, so a section without a row starts no print job. Database
    // errors are not caught here, unlike in the preview.
    const auto a = loadAlignment(c, Target::Printer, revenueId, requestNum);
    if (!a) {
        forms::MsgBox(noAlignmentMessage(revenueId), forms::vbExclamation);
        return 0;
    }
    auto printer = reporting::defaultPrinter();
    // Covers both no default printer and one that Qt cannot use.
    if (!printer || !printer->isValid()) {
        forms::MsgBox(printerErrorMessage(), forms::vbOKOnly, u"Printer Error"_s);
        return 0;
    }
    try {
        // Named before printPages starts painting, so that the job carries the request number.
        printer->setDocName(u"Result "_s + requestNum);
        return printPages(page, *a, m, *printer, siteCode);
    } catch (const PrinterUnavailable &) {
        // A printer can pass the test above and still refuse painting; the user then gets the same
        // message. Other exceptions go on to the caller.
        forms::MsgBox(printerErrorMessage(), forms::vbOKOnly, u"Printer Error"_s);
        return 0;
    }
}

} // namespace ResultPrinting
