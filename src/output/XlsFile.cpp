#include "output/Biff8Writer.h"
#include "output/WorkbookFile.h"

#include <QFile>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace tavrik {

namespace {

// The OLE2 compound file holding one stream, as libgsf writes it.
bool writeCompoundFile(const QString& path, const char* streamName, const QByteArray& bytes)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });

    GError* error = nullptr;
    GsfOutput* sink = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
    if (!sink) {
        g_clear_error(&error);
        return false;
    }
    GsfOutfile* container = gsf_outfile_msole_new(sink);
    GsfOutput* stream = gsf_outfile_new_child(container, streamName, FALSE);
    bool written = stream && gsf_output_write(stream, gsize(bytes.size()),
                                              reinterpret_cast<const guint8*>(bytes.constData()));
    if (stream) {
        written = gsf_output_close(stream) && written;
        g_object_unref(stream);
    }
    // Closing the container writes its directory and closes the file.
    written = gsf_output_close(GSF_OUTPUT(container)) && written;
    written = !gsf_output_error(sink) && written;
    g_object_unref(container);
    g_object_unref(sink);
    return written;
}

} // namespace

SheetWriteResult writeXlsFile(const QString& path, const SheetStyle& style, const SheetRows& rows,
                              const SheetWriteHooks& hooks)
{
    const std::optional<QByteArray> workbook = biff8Workbook(style, rows, hooks);
    if (!workbook)
        return hooks.isCancelled() ? SheetWriteResult::Cancelled : SheetWriteResult::Failed;
    return writeCompoundFile(path, "Workbook", *workbook) ? SheetWriteResult::Written
                                                          : SheetWriteResult::Failed;
}

} // namespace tavrik
