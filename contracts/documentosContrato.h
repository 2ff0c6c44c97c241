#pragma once

#include <QString>

class QWidget;

// The documents a contract points to: whether the file is there, and opening it on the desktop.
namespace contratos {

// True for an ordinary file that exists: a folder or a hidden file counts as missing.
bool existeFichero(const QString& ruta);

// Opens an existing document with the desktop's program for it. When the desktop refuses, explains
// the two usual failures (no program for .doc files, document not found) and logs them silently,
// or logs and shows any other refusal, under formulario and procedimiento; then returns false.
bool abrirDocumento(QWidget* ventana, const QString& ruta, const QString& formulario, const QString& procedimiento);

} // namespace contratos
