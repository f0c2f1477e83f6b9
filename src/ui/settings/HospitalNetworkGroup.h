#pragma once

#include "app/AppContext.h"
#include "dicom/WorklistOutcome.h"

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tavrik {

struct DicomSettings;

// The settings page's group "医院网络": this station's AE title, the worklist provider's and the
// archive's AE title, host and port, "记录备案后自动发送到档案库", and a "测试连接" per peer. A
// value is stored in section "dicom" of the settings file the moment its box is left; the
// connection test runs off the UI thread and tells its answer in a message.
class HospitalNetworkGroup : public QGroupBox
{
    Q_OBJECT
public:
    struct PeerControls
    {
        QLineEdit* aeTitle = nullptr;
        QLineEdit* host = nullptr;
        QLineEdit* port = nullptr;
        QPushButton* test = nullptr;
    };
    struct Controls
    {
        QLineEdit* stationAeTitle = nullptr;
        QCheckBox* sendAfterFiling = nullptr;
        PeerControls worklist;
        PeerControls archive;
    };

    HospitalNetworkGroup(AppContext& context, QWidget* parent);

    const Controls& controls() const { return m_controls; }
    // The height the group needs in the page's layout.
    static int heightFor(LayoutKind layout);

private:
    void createRows();
    PeerControls createPeerRow(const QString& rowName, const QString& aeCaption, int top);
    void show(const DicomSettings& settings);
    void store();
    void testConnection(DicomPeerRole role);
    PeerControls& peerControls(DicomPeerRole role);

    AppContext& m_context;
    Controls m_controls;
};

} // namespace tavrik
