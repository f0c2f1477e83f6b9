#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavrik::bench {

// Findings and impression texts as the quick templates write them for typical examinations
// (abdomen, urinary tract, gynaecology, thyroid, breasts, carotids, pregnancy), with a normal
// organ or one or two of its diseases, and the millimetre blanks filled in with numbers the way a
// doctor types them. A pool of distinct reports is generated once; each examination takes one
// with its own measurements.
class ReportTexts
{
public:
    explicit ReportTexts(int poolSize = 3000, quint32 seed = 7);

    struct Report
    {
        QString findings;
        QString impression;
    };
    Report next(QRandomGenerator& random) const;

private:
    struct Template
    {
        QStringList findingsParts; // the blanks before each unit lie between the parts
        QString impression;
    };
    std::vector<Template> m_pool;
};

// Patient names, doctors, departments and remarks drawn from short lists, like a hospital's.
QString patientName(QRandomGenerator& random);
QString referringDoctor(QRandomGenerator& random);
QString examiningDoctor(QRandomGenerator& random);
QString department(QRandomGenerator& random);
QString remarks(QRandomGenerator& random);

} // namespace tavrik::bench
