#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct chmFile;

namespace tavrik {

// A compiled HTML help file opened with chmlib for reading its objects (pages, pictures).
class ChmArchive
{
public:
    explicit ChmArchive(const QString& path);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    bool isOpen() const { return m_file != nullptr; }

    // The whole object, for example "/参考值.htm"; nothing when it is missing or unreadable.
    std::optional<QByteArray> read(const QString& objectName) const;

    // The names of the ordinary files inside (no folders, no internal objects).
    QStringList objectNames() const;

private:
    chmFile* m_file = nullptr;
};

} // namespace tavrik
