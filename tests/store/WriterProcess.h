#pragma once
// Shared by the helper processes that tests kill in the middle of their work: they never ask
// anything, report progress line by line on stdout, and open the library named on the command
// line with its sort file beside it.
#include "app/Prompts.h"
#include "store/ReportLibrary.h"
#include "support/KilledProcess.h"

#include <QString>

namespace tavrik::test {

class NoPrompts final : public Prompts
{
public:
    void message(const QString&, const QString&, PromptIcon) override {}
    bool askYesNo(const QString&, const QString&, bool) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return {}; }
};

inline bool openWriterLibrary(ReportLibrary& library, Prompts& prompts, const QString& path)
{
    return library.openLibrary(path, prompts, path + QStringLiteral(".sort.edb")) ==
           ReportLibrary::OpenResult::Opened;
}

} // namespace tavrik::test
