/*
 * Builds the hospital network group: a station column on the left and, to its right, one row per
 * DICOM peer inside its own named container. Boxes limit typing with regular-expression
 * validators. Leaving any box or clicking the check box calls store, which builds a whole
 * DicomSettings from every control, writes it and refills the controls from what is read back. A
 * connection test first stores, then reads the saved settings and hands an echo to
 * runPeerExchange, with the peer's button disabled until the outcome arrives.
 */
#include "ui/settings/HospitalNetworkGroup.h"

#include "dicom/DicomSettings.h"
#include "dicom/Echo.h"
#include "dicom/WorklistExchange.h"
#include "ui/settings/SettingsPageGeometry.h"
#include "ui/window/HintLine.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace tavrik {

namespace {

// Printable ASCII without the backslash, as DICOM allows in an AE title; a host name or address;
// a port number (its range is checked when the box is left).
const QRegularExpression kAeTitleForm(QStringLiteral("[\\x20-\\x5b\\x5d-\\x7e]{0,16}"));
// Letters, digits, dot, underscore and hyphen, at most 253 characters.
const QRegularExpression kHostForm(QStringLiteral("[A-Za-z0-9._-]{0,253}"));
// Up to five digits, so values up to 99999 can be typed; store handles those over 65535.
const QRegularExpression kPortForm(QStringLiteral("[0-9]{0,5}"));

// Widths of the station column and of the controls of a peer's row.
constexpr int kCaptionWidth = 80;
// The peer rows start after kAutoSendWidth, so widening the check box also moves both peer rows.
constexpr int kStationBoxWidth = 120;
constexpr int kAutoSendWidth = 210;
constexpr int kAeWidth = 110;
constexpr int kShortCaptionWidth = 30;
constexpr int kHostWidth = 150;
constexpr int kPortWidth = 60;
constexpr int kButtonWidth = 80;

// The validator is a child of the box and goes with it; the box is named after its caption.
QLineEdit* makeBox(const QString& name, const QRegularExpression& form, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setValidator(new QRegularExpressionValidator(form, box));
    nameControl(box, name);
    return box;
}

// Places a row's controls from left to right.
class RowPlacer
{
public:
    // Unlike placing with a parent, this only sets geometry: controls must be created with their
    // parent already.
    RowPlacer(int x, int top, int height, int gap) : m_x(x), m_top(top), m_height(height), m_gap(gap) {}
    template <typename Control> Control* place(Control* control, int width)
    {
        control->setGeometry(m_x, m_top, width, m_height);
        m_x += width + m_gap;
        return control;
    }

private:
    int m_x;
    int m_top;
    int m_height;
    int m_gap;
};

const DicomPeer& peerOf(const DicomSettings& settings, DicomPeerRole role)
{
    // Any role other than Worklist yields the archive.
    return role == DicomPeerRole::Worklist ? settings.worklist : settings.archive;
}

} // namespace

HospitalNetworkGroup::HospitalNetworkGroup(AppContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("医院网络"), parent), m_context(context)
{
    nameControl(this, title());
    // Rows must exist before show fills them; setText does not emit editingFinished, so loading
    // stores nothing.
    createRows();
    show(DicomSettings::read(context.store));
}

int HospitalNetworkGroup::heightFor(LayoutKind layout)
{
    const SettingsPageGeometry& g = settingsPageGeometry(layout);
    // The second row's bottom (rowTop + rowHeight + gap + rowHeight) plus one more gap below it.
    return g.rowTop + 2 * g.rowHeight + 2 * g.controlGap;
}

void HospitalNetworkGroup::createRows()
{
    const SettingsPageGeometry& g = settingsPageGeometry(m_context.layout);
    // Top of the second row: one row height and one gap below the first.
    const int secondRow = g.rowTop + g.rowHeight + g.controlGap;
    const int left = g.controlGap * 2;

    RowPlacer station(left, g.rowTop, g.rowHeight, g.controlGap);
    station.place(new QLabel(QStringLiteral("本机AE名称"), this), kCaptionWidth);
    m_controls.stationAeTitle =
        station.place(makeBox(QStringLiteral("本机AE名称"), kAeTitleForm, this), kStationBoxWidth);
    // The check box sits under the station title on the second row.
    m_controls.sendAfterFiling = new QCheckBox(QStringLiteral("记录备案后自动发送到档案库"), this);
    m_controls.sendAfterFiling->setGeometry(left, secondRow, kAutoSendWidth, g.rowHeight);
    nameControl(m_controls.sendAfterFiling, m_controls.sendAfterFiling->text());

    m_controls.worklist =
        createPeerRow(QStringLiteral("工作列表服务器"), QStringLiteral("工作列表AE"), g.rowTop);
    // Worklist shares the first row with the station title and archive the second row with the
    // check box.
    m_controls.archive = createPeerRow(QStringLiteral("档案库"), QStringLiteral("档案库AE"), secondRow);

    connect(m_controls.stationAeTitle, &QLineEdit::editingFinished, this, &HospitalNetworkGroup::store);
    connect(m_controls.sendAfterFiling, &QCheckBox::clicked, this, &HospitalNetworkGroup::store);
    for (DicomPeerRole role : {DicomPeerRole::Worklist, DicomPeerRole::Archive}) {
        const PeerControls& peer = peerControls(role);
        for (QLineEdit* box : {peer.aeTitle, peer.host, peer.port})
            connect(box, &QLineEdit::editingFinished, this, &HospitalNetworkGroup::store);
        // role is captured by value so each button tests its own peer.
        connect(peer.test, &QPushButton::clicked, this, [this, role] { testConnection(role); });
    }
}

// One peer's row sits in a container named after the peer, so its "主机", "端口" and "测试连接"
// are told apart from the other peer's.
HospitalNetworkGroup::PeerControls HospitalNetworkGroup::createPeerRow(const QString& rowName,
                                                                       const QString& aeCaption, int top)
{
    const SettingsPageGeometry& g = settingsPageGeometry(m_context.layout);
    auto* row = new QWidget(this);
    // Seven controls and six gaps between them; the controls add up to 80+110+60+150+60+80 = 540
    // pixels.
    const int rowWidth = kCaptionWidth + kAeWidth + 2 * kShortCaptionWidth + kHostWidth + kPortWidth +
                         kButtonWidth + 6 * g.controlGap;
    // The row starts three gaps right of the check box; with a gap of 6 that is 12+210+18 = 240.
    row->setGeometry(g.controlGap * 2 + kAutoSendWidth + g.controlGap * 3, top, rowWidth, g.rowHeight);
    nameControl(row, rowName);
    // Coordinates are inside the container, so placing starts at 0,0.
    RowPlacer place(0, 0, g.rowHeight, g.controlGap);
    PeerControls peer;
    place.place(new QLabel(aeCaption, row), kCaptionWidth);
    peer.aeTitle = place.place(makeBox(aeCaption, kAeTitleForm, row), kAeWidth);
    place.place(new QLabel(QStringLiteral("主机"), row), kShortCaptionWidth);
    peer.host = place.place(makeBox(QStringLiteral("主机"), kHostForm, row), kHostWidth);
    place.place(new QLabel(QStringLiteral("端口"), row), kShortCaptionWidth);
    peer.port = place.place(makeBox(QStringLiteral("端口"), kPortForm, row), kPortWidth);
    peer.test = place.place(new QPushButton(QStringLiteral("测试连接"), row), kButtonWidth);
    // Boxes are named through makeBox and the button after its text; the captions themselves stay
    // unnamed.
    nameControl(peer.test, peer.test->text());
    return peer;
}

HospitalNetworkGroup::PeerControls& HospitalNetworkGroup::peerControls(DicomPeerRole role)
{
    return role == DicomPeerRole::Worklist ? m_controls.worklist : m_controls.archive;
}

void HospitalNetworkGroup::show(const DicomSettings& settings)
{
    m_controls.stationAeTitle->setText(settings.stationAeTitle);
    m_controls.sendAfterFiling->setChecked(settings.sendAfterFiling);
    for (DicomPeerRole role : {DicomPeerRole::Worklist, DicomPeerRole::Archive}) {
        const DicomPeer& peer = peerOf(settings, role);
        PeerControls& boxes = peerControls(role);
        boxes.aeTitle->setText(peer.aeTitle);
        boxes.host->setText(peer.host);
        // A port of 0 or less shows as an empty box.
        boxes.port->setText(peer.port > 0 ? QString::number(peer.port) : QString());
    }
}

// Every box is stored together: a value is never half kept. The boxes then show what the file
// holds, so an emptied station title shows the default again.
void HospitalNetworkGroup::store()
{
    // Starts from a default DicomSettings, so every field stored comes from the controls.
    DicomSettings settings;
    settings.stationAeTitle = checkedAeTitle(m_controls.stationAeTitle->text());
    settings.sendAfterFiling = m_controls.sendAfterFiling->isChecked();
    for (DicomPeerRole role : {DicomPeerRole::Worklist, DicomPeerRole::Archive}) {
        const PeerControls& boxes = peerControls(role);
        DicomPeer& peer = role == DicomPeerRole::Worklist ? settings.worklist : settings.archive;
        peer.aeTitle = checkedAeTitle(boxes.aeTitle->text());
        peer.host = boxes.host->text().trimmed();
        // toInt gives 0 for an empty or unreadable box.
        const int port = boxes.port->text().toInt();
        // A port over 65535, e.g. 70000, brings a message and is stored as 0, so after the reread
        // its box shows empty.
        if (port > 65535)
            m_context.prompts.message(QStringLiteral("提示"), QStringLiteral("端口须在1到65535之间。"),
                                      PromptIcon::None);
        peer.port = port <= 65535 ? port : 0;
    }
    settings.write(m_context.store);
    // Rereading shows exactly what was written, including any value the settings change on write.
    show(DicomSettings::read(m_context.store));
}

void HospitalNetworkGroup::testConnection(DicomPeerRole role)
{
    // Storing first makes the test use the saved values, including any just typed and not yet
    // left.
    store();
    const DicomSettings settings = DicomSettings::read(m_context.store);
    const DicomPeer peer = peerOf(settings, role);
    QPushButton* button = peerControls(role).test;
    // Disabled so a second test of the same peer cannot start until the outcome callback
    // re-enables it.
    button->setEnabled(false);
    runPeerExchange<PeerOutcome>(
        this,
        [role, station = settings.stationAeTitle, peer](const std::function<void()>& connected) {
            return echoPeer(role, station, peer, {}, connected);
        },
        peerSilent(role, peer, 5),
        [this, button](const PeerOutcome& outcome) {
            // Re-enabled for both outcomes; success and failure differ only in the message's title
            // and icon.
            button->setEnabled(true);
            if (outcome.ok)
                m_context.prompts.message(QStringLiteral("操作成功"), outcome.message,
                                          PromptIcon::Information);
            else
                m_context.prompts.message(QStringLiteral("错误"), outcome.message, PromptIcon::Warning);
        });
}

} // namespace tavrik
