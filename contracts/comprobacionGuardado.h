#pragma once

#include "platform/rtf/rtf.h"

#include <QList>

#include <optional>

class QTextDocument;
class QWidget;

// What a save over the file a document was read from would lose of it (platform::rtf::saveChanges),
// found without freezing the window: the check of a large document runs on a thread of its own
// while a dialog shows its progress, with "Cancelar", and the window keeps answering (only that
// dialog takes input). None when the user cancelled.
std::optional<QList<platform::rtf::SaveChange>> comprobarGuardado(QWidget* ventana, QTextDocument& documento);
