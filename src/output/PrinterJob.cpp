/*
 * Sends a finished PDF to a print queue through the print service's library, whose functions are
 * looked up at run time instead of linked. cups() loads the library on first use and fills a table
 * of eleven function pointers, or returns an empty table if any one is missing. sendPdfToPrinter
 * then resolves the queue, creates a job, starts one PDF document, writes all the bytes and
 * finishes it, cancelling the job if any step after creation fails. The three deleters tie each
 * service allocation to a std::unique_ptr, so it is freed on every return path.
 */
#include "output/PrinterJob.h"

#include <QLibrary>

#include <cups/cups.h>
#include <memory>

namespace tavrik {

namespace {

// The print service's library, loaded at the first print rather than with the program: the
// window comes up sooner, and a machine without it simply cannot print.
struct Cups
{
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsCreateDestJob) createDestJob = nullptr;
    decltype(&cupsStartDestDocument) startDestDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsFinishDestDocument) finishDestDocument = nullptr;
    decltype(&cupsCancelDestJob) cancelDestJob = nullptr;

    // Checking only the last pointer is enough, because cups() returns either a fully resolved
    // table or an empty one.
    bool loaded() const { return cancelDestJob != nullptr; }
};

// The cast is to the decltype pointer type of the header's function, so each call keeps the
// header's signature.
template <typename Function> bool resolve(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

const Cups& cups()
{
    // The function-local static resolves once per process and is thread-safe to initialize; a
    // failed load is not retried.
    static const Cups loaded = [] {
        // The library is static so it stays loaded for as long as the stored pointers may be
        // called.
        static QLibrary library(QStringLiteral("cups"), 2);
        Cups c;
        const bool all = library.load() && resolve(library, "cupsGetNamedDest", c.getNamedDest) &&
                         resolve(library, "cupsFreeDests", c.freeDests) &&
                         resolve(library, "cupsCopyDestInfo", c.copyDestInfo) &&
                         resolve(library, "cupsFreeDestInfo", c.freeDestInfo) &&
                         resolve(library, "cupsAddOption", c.addOption) &&
                         resolve(library, "cupsFreeOptions", c.freeOptions) &&
                         resolve(library, "cupsCreateDestJob", c.createDestJob) &&
                         resolve(library, "cupsStartDestDocument", c.startDestDocument) &&
                         resolve(library, "cupsWriteRequestData", c.writeRequestData) &&
                         resolve(library, "cupsFinishDestDocument", c.finishDestDocument) &&
                         resolve(library, "cupsCancelDestJob", c.cancelDestJob);
        // The && chain stops at the first missing symbol, so a partial table is thrown away and
        // loaded() reports false.
        return all ? c : Cups{};
    }();
    return loaded;
}

struct DestinationFree
{
    // The deleters call through cups(), which is only reached after loaded() was true.
    void operator()(cups_dest_t* destination) const { cups().freeDests(1, destination); }
};
struct InfoFree
{
    void operator()(cups_dinfo_t* info) const { cups().freeDestInfo(info); }
};
struct OptionsFree
{
    int count = 0;
    void operator()(cups_option_t* options) const { cups().freeOptions(count, options); }
};

} // namespace

PrinterJob sendPdfToPrinter(const QString& printer, const QString& title, const QByteArray& pdf,
                            const QString& media)
{
    using Outcome = PrinterJob::Outcome;
    const Cups& service = cups();
    if (!service.loaded())
        return {Outcome::NotStarted};
    // "queue/instance" names a saved set of options of a queue.
    const QByteArray queue = printer.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = printer.section(u'/', 1).toLocal8Bit();
    const std::unique_ptr<cups_dest_t, DestinationFree> destination(service.getNamedDest(
        CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!destination)
        return {Outcome::NotStarted};
    const std::unique_ptr<cups_dinfo_t, InfoFree> info(
        service.copyDestInfo(CUPS_HTTP_DEFAULT, destination.get()));

    cups_option_t* rawOptions = nullptr;
    // Starting from 0 options and a null array, the returned count is 1; it is stored in the
    // deleter so freeOptions releases the right number.
    const int optionCount = service.addOption("media", media.toUtf8().constData(), 0, &rawOptions);
    const std::unique_ptr<cups_option_t, OptionsFree> options(rawOptions, OptionsFree{optionCount});

    int id = 0;
    const QByteArray name = title.toUtf8();
    // Statuses above IPP_STATUS_OK_CONFLICTING are errors, and a non-positive id means no job
    // exists to write into.
    if (service.createDestJob(CUPS_HTTP_DEFAULT, destination.get(), info.get(), &id, name.constData(),
                              optionCount, options.get()) > IPP_STATUS_OK_CONFLICTING ||
        id <= 0)
        return {Outcome::NotStarted};
    // The final argument marks this as the job's last document; HTTP_STATUS_CONTINUE means the
    // service is waiting for the data.
    bool sent =
        service.startDestDocument(CUPS_HTTP_DEFAULT, destination.get(), info.get(), id, name.constData(),
                                  CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE;
    if (sent) {
        const bool written = service.writeRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                                                      size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
        // The request is finished either way, so that the connection can cancel a job cut short.
        sent = service.finishDestDocument(CUPS_HTTP_DEFAULT, destination.get(), info.get()) <=
                   IPP_STATUS_OK_CONFLICTING &&
               written;
    }
    if (!sent) {
        // A job left open would hold the printer's queue until the service gives it up.
        service.cancelDestJob(CUPS_HTTP_DEFAULT, destination.get(), id);
        return {Outcome::NotSent, id};
    }
    return {Outcome::Sent, id};
}

} // namespace tavrik
