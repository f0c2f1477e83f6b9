/*
 * Opens, checks and ends one DICOM association from this station to a configured peer through
 * DCMTK's association layer, and turns each way it can fail into a Chinese message naming the
 * peer. open proposes every abstract syntax with the same two transfer syntaxes, then requires at
 * least one accepted context and a matching responder title. A failed open closes everything
 * before it returns; release or the destructor ends a successful one, both through close.
 */
#include "dicom/WorklistAssociation.h"

#include "dcmtk/dcmnet/cond.h"
#include "dcmtk/dcmnet/dimse.h"
#include "dcmtk/dcmnet/dul.h"
#include "dcmtk/ofstd/ofstd.h"

#include <QElapsedTimer>
#include <QStringList>

namespace tavrik {

namespace {

// Every proposed presentation context offers these two, explicit first.
const char* kTransferSyntaxes[] = {UID_LittleEndianExplicitTransferSyntax,
                                   UID_LittleEndianImplicitTransferSyntax};

QByteArray latin1(const QString& text)
{
    return text.toLatin1();
}

PeerOutcome failure(const QString& what)
{
    return {false, what};
}

// %1, %2, %3 of a text replaced in one pass: a title holding "%2" stays as it is.
QString filledIn(const QString& text, const QStringList& values)
{
    QString filled;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // Only a single digit after % counts: with three values, "%2" takes the second value and
        // skips the digit, while "%0", "%4" or a final lone "%" are copied as they stand.
        const int number = at + 1 < text.size() && text[at] == u'%' ? text[at + 1].digitValue() : -1;
        if (number >= 1 && number <= values.size()) {
            filled += values.at(number - 1);
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

struct RejectionText
{
    T_ASC_RejectParametersReason reason;
    const char16_t* text; // %1 the peer, %2 this station's AE title, %3 the peer's AE title
};

// Why a peer refuses an association, in words a hospital's IT staff can act on.
constexpr RejectionText kRejections[] = {
    {ASC_REASON_SU_CALLINGAETITLENOTRECOGNIZED,
     u"%1拒绝了本机的连接：对方不认识本机的AE名称“%2”。请让对方登记本机的AE名称和IP地址。"},
    {ASC_REASON_SU_CALLEDAETITLENOTRECOGNIZED,
     u"%1拒绝了连接：对方没有名为“%3”的AE。请核对设置页“医院网络”中的AE名称。"},
    {ASC_REASON_SP_PRES_TEMPORARYCONGESTION, u"%1暂时繁忙，拒绝了连接，请稍后再试。"},
    {ASC_REASON_SP_PRES_LOCALLIMITEXCEEDED, u"%1的连接数已满，拒绝了连接，请稍后再试。"},
};

} // namespace

WorklistAssociation::WorklistAssociation(DicomPeerRole role, const QString& stationAeTitle,
                                         const DicomPeer& peer, const DicomTimeouts& timeouts)
    : m_role(role), m_station(stationAeTitle), m_peer(peer), m_timeouts(timeouts)
{
}

// An association still standing here was never released, so it is aborted before close frees it.
WorklistAssociation::~WorklistAssociation()
{
    if (m_association)
        ASC_abortAssociation(m_association);
    close();
}

PeerOutcome WorklistAssociation::open(const std::vector<const char*>& abstractSyntaxes,
                                      const std::function<void()>& connected)
{
    // A process-wide DCMTK setting; every association of this station uses the same value.
    dcmConnectionTimeout.set(m_timeouts.connectSeconds);
    // Requester only, with port 0, so this station listens for nothing; associationSeconds is
    // passed as the network's timeout.
    OFCondition condition =
        ASC_initializeNetwork(NET_REQUESTOR, 0, m_timeouts.associationSeconds, &m_network);
    if (condition.bad())
        return failure(QStringLiteral("本机网络无法初始化：%1").arg(QString::fromLatin1(condition.text())));

    T_ASC_Parameters* parameters = nullptr;
    ASC_createAssociationParameters(&parameters, ASC_DEFAULTMAXPDU);
    ASC_setAPTitles(parameters, latin1(m_station).constData(), latin1(m_peer.aeTitle).constData(), nullptr);
    const QByteArray address = (m_peer.host + u':' + QString::number(m_peer.port)).toUtf8();
    ASC_setPresentationAddresses(parameters, OFStandard::getHostName().c_str(), address.constData());
    // Presentation context IDs must be odd, so three syntaxes get IDs 1, 3 and 5.
    T_ASC_PresentationContextID id = 1;
    for (const char* syntax : abstractSyntaxes) {
        ASC_addPresentationContext(parameters, id, syntax, kTransferSyntaxes,
                                   int(std::size(kTransferSyntaxes)));
        id += 2;
    }

    // The time the request took lets refusal tell a peer that stays silent from one that refuses
    // at once.
    QElapsedTimer clock;
    clock.start();
    condition = ASC_requestAssociation(m_network, parameters, &m_association, nullptr, nullptr, DUL_NOBLOCK,
                                       m_timeouts.associationSeconds);
    if (condition.bad()) {
        PeerOutcome outcome = refusal(condition, clock.elapsed());
        // A rejection needs no abort; after any other failure an association object that exists is
        // aborted, and close then frees everything.
        if (condition != DUL_ASSOCIATIONREJECTED && m_association)
            ASC_abortAssociation(m_association);
        close();
        return outcome;
    }
    // Accepted contexts are counted over all proposed syntaxes, so open succeeds when the peer
    // accepts any one of them; callers check each syntax with contextFor.
    if (ASC_countAcceptedPresentationContexts(parameters) == 0) {
        ASC_abortAssociation(m_association);
        close();
        return failure(QStringLiteral("%1接受了连接，但不提供所需的服务。").arg(peerText()));
    }
    const PeerOutcome responder = checkResponder();
    if (!responder.ok)
        return responder;
    // connected runs only after the responder check, so it never fires for a peer that answered
    // under a wrong title.
    if (connected)
        connected();
    return {true, QString()};
}

// The peer answers under its AE title. Another title than the one called means the host and
// port lead to a different DICOM node: nothing it says can be trusted as this peer's answer.
// An empty title is no answer either way (the standard does not make the peer fill it in).
PeerOutcome WorklistAssociation::checkResponder()
{
    // Zeroed and one longer than a title, so each stays terminated.
    char calling[DUL_LEN_TITLE + 1] = {};
    char called[DUL_LEN_TITLE + 1] = {};
    char responding[DUL_LEN_TITLE + 1] = {};
    ASC_getAPTitles(m_association->params, calling, sizeof calling, called, sizeof called, responding,
                    sizeof responding);
    // Titles come padded with blanks, hence the trim; the comparison with the configured title is
    // exact, case included.
    const QString answered = QString::fromLatin1(responding).trimmed();
    if (answered.isEmpty() || answered == m_peer.aeTitle)
        return {true, QString()};
    ASC_abortAssociation(m_association);
    close();
    return failure(
        QStringLiteral("%1以AE名称“%2”应答，与设置的“%3”不符，已断开连接。请核对设置页“医院网络”中的"
                       "AE名称和端口。")
            .arg(peerText(), answered, m_peer.aeTitle));
}

PeerOutcome WorklistAssociation::refusal(const OFCondition& condition, qint64 elapsedMs) const
{
    // Rejections come first, then an unknown host, then a choice between silence and an outright
    // refusal.
    if (condition == DUL_ASSOCIATIONREJECTED) {
        T_ASC_RejectParameters rejection{};
        ASC_getRejectParameters(m_association->params, &rejection);
        // A reason not in the table gets the generic text naming this station's title.
        for (const RejectionText& known : kRejections) {
            if (known.reason == rejection.reason)
                return failure(
                    filledIn(QString::fromUtf16(known.text), {peerText(), m_station, m_peer.aeTitle}));
        }
        return failure(QStringLiteral("%1拒绝了本机（AE名称“%2”）的连接请求。").arg(peerText(), m_station));
    }
    if (condition.code() == DULC_UNKNOWNHOST)
        return failure(QStringLiteral("找不到主机“%1”：请核对设置页“医院网络”中%2的主机名或IP地址。")
                           .arg(m_peer.host, peerRoleName(m_role)));
    // A refused or unroutable connection fails at once; silence lasts until a timeout.
    const bool silent =
        condition.code() == DULC_READTIMEOUT || elapsedMs >= qint64(m_timeouts.connectSeconds) * 1000 - 250;
    // The threshold is 250 ms below the connect timeout: with connectSeconds 5, a failure after
    // 4750 ms counts as silence, and the message cites the longer of the connect and association
    // timeouts.
    if (silent)
        return peerSilent(m_role, m_peer, std::max(m_timeouts.connectSeconds, m_timeouts.associationSeconds));
    return failure(
        QStringLiteral("无法连接%1：对方在这个端口上没有DICOM服务，或网络不通。请确认对方服务已启动，"
                       "并核对端口。")
            .arg(peerText()));
}

PeerOutcome WorklistAssociation::brokenOff(const OFCondition& condition) const
{
    // A message that never came, by either report, is told with the per-message timeout in
    // seconds.
    if (condition == DIMSE_NODATAAVAILABLE || condition.code() == DULC_READTIMEOUT)
        return failure(QStringLiteral("%1在%2秒内没有发来应答，已中止。")
                           .arg(peerText(), QString::number(m_timeouts.messageSeconds)));
    if (condition == DUL_PEERABORTEDASSOCIATION)
        return failure(QStringLiteral("%1中止了连接。").arg(peerText()));
    return failure(
        QStringLiteral("与%1的连接中断（%2）。").arg(peerText(), QString::fromLatin1(condition.text())));
}

T_ASC_PresentationContextID WorklistAssociation::contextFor(const char* abstractSyntax) const
{
    return m_association ? ASC_findAcceptedPresentationContextID(m_association, abstractSyntax) : 0;
}

bool WorklistAssociation::release()
{
    if (!m_association)
        return false;
    // A release the peer does not complete is followed by an abort; either way close frees the
    // association and network, so a later close or the destructor does nothing more.
    const bool released = ASC_releaseAssociation(m_association).good();
    if (!released)
        ASC_abortAssociation(m_association);
    close();
    return released;
}

void WorklistAssociation::close()
{
    // Destroying drops the connection when it is still open.
    if (m_association)
        ASC_destroyAssociation(&m_association);
    // Both pointers are cleared so close can run again, as the destructor does after release,
    // without freeing twice.
    m_association = nullptr;
    if (m_network)
        ASC_dropNetwork(&m_network);
    m_network = nullptr;
}

} // namespace tavrik
