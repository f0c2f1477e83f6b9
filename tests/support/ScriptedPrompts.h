#pragma once

#include "app/Prompts.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace tavrik::test {

// Records every prompt and answers from queues the test fills beforehand. An unexpected
// question (empty queue) answers No / cancel and is recorded, so the test can see it.
class ScriptedPrompts final : public Prompts
{
public:
    struct Shown
    {
        enum Kind { Message, YesNo, OpenFile, SaveFile, Text } kind;
        QString title;
        QString text;
        PromptIcon icon = PromptIcon::None;
        bool defaultYes = false;
        QString startFolder;
        QString filter;
    };

    void queueYesNo(bool yes) { m_yesNo.enqueue(yes); }
    void queueFileName(const QString& path) { m_fileNames.enqueue(path); }
    void queueText(std::optional<QString> text) { m_texts.enqueue(text); }

    const QList<Shown>& shown() const { return m_shown; }
    // Texts of the message boxes only, in order.
    QStringList messages() const;
    const Shown* last() const { return m_shown.isEmpty() ? nullptr : &m_shown.last(); }
    void clear() { m_shown.clear(); }

    void message(const QString& title, const QString& text, PromptIcon icon) override;
    bool askYesNo(const QString& title, const QString& text, bool defaultYes) override;
    QString openFileName(const QString& title, const QString& startFolder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& startFolder, const QString& filter) override;
    std::optional<QString> askText(const QString& title, const QString& label, const QString& initial) override;

private:
    QList<Shown> m_shown;
    QQueue<bool> m_yesNo;
    QQueue<QString> m_fileNames;
    QQueue<std::optional<QString>> m_texts;
};

} // namespace tavrik::test
