// Fuzz target: any bytes given to the RTF reader give a document or an RtfError,
// and the document written back out reads again.
#include "platform/richtext/Document.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    richtext::Document doc;
    try {
        richtext::readRtf(bytes, doc);
    } catch (const richtext::RtfError &) {
        return 0;
    }
    richtext::Document again;
    richtext::readRtf(richtext::writeRtf(doc), again);
    return 0;
}
