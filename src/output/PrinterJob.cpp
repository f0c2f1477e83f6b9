#include "output/PrinterJob.h"

#include <cups/cups.h>
#include <memory>

namespace tavrik {

namespace {

struct DestinationFree
{
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
struct InfoFree
{
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct OptionsFree
{
    int count = 0;
    void operator()(cups_option_t* options) const { cupsFreeOptions(count, options); }
};

} // namespace

PrinterJob sendPdfToPrinter(const QString& printer, const QString& title, const QByteArray& pdf,
                            const QString& media)
{
    using Outcome = PrinterJob::Outcome;
    // "queue/instance" names a saved set of options of a queue.
    const QByteArray queue = printer.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = printer.section(u'/', 1).toLocal8Bit();
    const std::unique_ptr<cups_dest_t, DestinationFree> destination(cupsGetNamedDest(
        CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!destination)
        return {Outcome::NotStarted};
    const std::unique_ptr<cups_dinfo_t, InfoFree> info(
        cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination.get()));

    cups_option_t* rawOptions = nullptr;
    const int optionCount = cupsAddOption("media", media.toUtf8().constData(), 0, &rawOptions);
    const std::unique_ptr<cups_option_t, OptionsFree> options(rawOptions, OptionsFree{optionCount});

    int id = 0;
    const QByteArray name = title.toUtf8();
    if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, destination.get(), info.get(), &id, name.constData(),
                          optionCount, options.get()) > IPP_STATUS_OK_CONFLICTING ||
        id <= 0)
        return {Outcome::NotStarted};
    bool sent = cupsStartDestDocument(CUPS_HTTP_DEFAULT, destination.get(), info.get(), id, name.constData(),
                                      CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE;
    if (sent) {
        const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) ==
                             HTTP_STATUS_CONTINUE;
        // The request is finished either way, so that the connection can cancel a job cut short.
        sent = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, destination.get(), info.get()) <=
                   IPP_STATUS_OK_CONFLICTING &&
               written;
    }
    if (!sent) {
        // A job left open would hold the printer's queue until the service gives it up.
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, destination.get(), id);
        return {Outcome::NotSent, id};
    }
    return {Outcome::Sent, id};
}

} // namespace tavrik
