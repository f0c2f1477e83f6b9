#include "app/WholeFileWriter.h"
#include "output/Biff8Writer.h"
#include "output/WorkbookFile.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <mutex>
#include <optional>

namespace tavrik {

namespace {

// The OLE2 compound file holding one stream, as libgsf writes it, made in memory: a file sink
// of libgsf would write through a temporary file of its own (".gsf-save-…") that a kill leaves.
std::optional<QByteArray> compoundFile(const char* streamName, const QByteArray& bytes)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });

    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* container = gsf_outfile_msole_new(sink);
    GsfOutput* stream = gsf_outfile_new_child(container, streamName, FALSE);
    bool written = stream && gsf_output_write(stream, gsize(bytes.size()),
                                              reinterpret_cast<const guint8*>(bytes.constData()));
    if (stream) {
        written = gsf_output_close(stream) && written;
        g_object_unref(stream);
    }
    // Closing the container writes its directory and closes the sink.
    written = gsf_output_close(GSF_OUTPUT(container)) && written;
    written = !gsf_output_error(sink) && written;
    std::optional<QByteArray> file;
    if (written)
        file = QByteArray(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
                          qsizetype(gsf_output_size(sink)));
    g_object_unref(container);
    g_object_unref(sink);
    return file;
}

} // namespace

SheetWriteResult writeXlsFile(WholeFileWriter& file, const SheetStyle& style, const SheetRows& rows,
                              const SheetWriteHooks& hooks)
{
    const std::optional<QByteArray> workbook = biff8Workbook(style, rows, hooks);
    if (!workbook)
        return hooks.isCancelled() ? SheetWriteResult::Cancelled : SheetWriteResult::Failed;
    const std::optional<QByteArray> container = compoundFile("Workbook", *workbook);
    return container && file.write(*container) ? SheetWriteResult::Written : SheetWriteResult::Failed;
}

} // namespace tavrik
