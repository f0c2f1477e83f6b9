/*
 * Declares the login page widget, which keeps a reference to the application context and a pointer
 * to the shared hint line.
 */
#pragma once

#include "app/AppContext.h"

#include <QWidget>

namespace tavrik {

class HintLine;

class LoginPage : public QWidget
{
    Q_OBJECT
public:
    LoginPage(AppContext& context, HintLine* hintLine, QWidget* parent = nullptr);

private:
    AppContext& m_context;
    HintLine* m_hintLine;
};

} // namespace tavrik
