// Build tool: stores a help project text written in UTF-8 in code page 936 (GBK), the code page
// of the language the help file declares (0x804), which is how viewers decode its title, home
// page and the contents and index files. The names under "[FILES]" stay UTF-8: chmcmd finds the
// staged files by them and the container keeps its directory in UTF-8.
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>

namespace {

// Fails on a character code page 936 does not have, rather than writing a substitute.
bool toCodePage936(const QString& text, QByteArray& bytes)
{
    QStringEncoder encoder("GBK");
    QStringDecoder decoder("GBK");
    if (!encoder.isValid() || !decoder.isValid())
        return false;
    bytes = encoder.encode(text);
    return !encoder.hasError() && decoder.decode(bytes) == text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <utf-8 input> <code page 936 output>\n", argv[0]);
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    QByteArray output;
    bool fileNames = false;
    for (const QByteArray& line : input.readAll().split('\n')) {
        if (line.startsWith('['))
            fileNames = line.trimmed() == "[FILES]";
        QByteArray converted = line;
        if (!fileNames && !toCodePage936(QString::fromUtf8(line), converted)) {
            std::fprintf(stderr, "%s: not in code page 936: %s\n", argv[1], line.constData());
            return 1;
        }
        output += converted + '\n';
    }
    output.chop(1);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(output) != output.size()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
