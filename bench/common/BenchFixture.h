#pragma once
// What the store benchmarks share: report libraries of a given number of examinations, built once
// and cached outside the build tree, and the clocks and memory figures they print.
#include "app/Prompts.h"

#include <QList>
#include <QString>

#include <functional>

namespace tavrik::bench {

// Answers every question with a fixed answer and shows nothing.
class SilentPrompts final : public Prompts
{
public:
    explicit SilentPrompts(bool answer = false) : m_answer(answer) {}
    void message(const QString&, const QString&, PromptIcon) override {}
    bool askYesNo(const QString&, const QString&, bool) override { return m_answer; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return {}; }

private:
    bool m_answer;
};

// The two sizes every store benchmark reports: a few years and about ten years of a busy room.
inline const QList<int> kLibrarySizes{100'000, 1'000'000};

// The sizes named on the command line ("--sizes=100000,1000000"), else kLibrarySizes.
QList<int> librarySizes(const QStringList& arguments);

// Where built libraries are kept between runs: $TAVRIK_BENCH_FIXTURES, or "tavrik-bench-fixtures"
// in the temporary folder.
QString fixtureFolder();

// A report library of `examinations` examinations spread evenly over the ten years 2015 to 2024,
// each month with its year and month nodes, realistic report texts and a small JPEG picture
// (about 2 KB, so that pictures do not dominate the files). Built once (printing how long it
// took) and kept in fixtureFolder(); returns its path, or an empty text when it cannot be built.
QString cachedLibrary(int examinations);

// The year nodes of the fixture: each holds examinations / 10 examinations.
inline constexpr int kFirstYear = 2015;
inline constexpr int kYears = 10;

// Copies a library pair, replacing nothing: false when a target exists or a copy fails.
bool copyLibrary(const QString& from, const QString& to);
// Sizes of both files of a library in MB, for the header line of a benchmark.
QString librarySizeText(const QString& path);

// Wall-clock time with the processor time beside it: on a shared machine the two tell waiting for
// the processor apart from work.
struct Timing
{
    double wall = 0; // seconds
    double cpu = 0;  // seconds
};
Timing timeOf(const std::function<void()>& work);

// Peak resident memory of this process so far, in MB.
double peakMemoryMb();

// "100k" or "1M": the size as the figures name it.
QString sizeLabel(int examinations);

} // namespace tavrik::bench
