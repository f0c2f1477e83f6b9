#pragma once

#include <QIcon>

namespace tavrik {

// The workstation's window icon: an ultrasound probe's fan over a dark blue tile, drawn at the
// usual icon sizes so it stays sharp in task bars and title bars alike.
QIcon workstationIcon();

} // namespace tavrik
