#pragma once

// The head of every impreso suite's header: what those suites include and the names they use, so
// that each header starts from here and adds only what its own form needs.

#include "base/procedimiento.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "platform/db/connection.h"
#include "shell/frmMenu.h"
#include "tests/support/formularios.h"
#include "tests/support/scripteddialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Params;
using platform::db::Row;
using platform::db::Rows;
using platform::ui::Button;
using testsupport::ScopedDialogs;
using testsupport::textoDe;
using testsupport::mensajesImpreso::MensajeFallo;
using testsupport::mensajesImpreso::NoHallado;
using testsupport::mensajesImpreso::Pregunta;
