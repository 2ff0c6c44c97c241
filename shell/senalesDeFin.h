#pragma once

#include "platform/ui/terminationsignals.h"

#include <memory>

// The program ends by its own way out (modFunciones::terminarPrograma) when the system asks it to: a
// logout or a shutdown (SIGTERM), Ctrl+C in its terminal (SIGINT), that terminal closed (SIGHUP).
// What main holds then goes as at any end, the session among it, and with the session this
// workstation's presence beside the database. main keeps the result for the whole run.
std::unique_ptr<platform::ui::TerminationSignals> atenderSenalesDeFin();
