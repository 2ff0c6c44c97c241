#pragma once

#include "people/datosProfesionales.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The hand-back of a record created at another window's request: the new record's code, name and
// data are written straight into the fields of the asking window, found by its name among the main
// window's child windows and by its fields' names. A window that has closed meanwhile receives
// nothing. Every target of every person window is in this file.
namespace devolucion {

// What a person window hands back: its code as decimal text, its display name, its number as
// typed (trimmed) and its data as stored.
struct RegistroDevuelto
{
    QString codigo;
    QString numero;
    datosProfesionales::DatosPersona datos;
};

// The representative a new company client was stored with.
struct RepresentanteDevuelto
{
    QString codigo;
    datosProfesionales::DatosPersona datos;
    QString representacion;
};

// By the caller key; an unknown key hands nothing back. Throws platform::Error when the asking
// window lacks a field it should have.
void devolverArquitecto(const QWidget* desde, const QString& origen, const RegistroDevuelto& registro);
void devolverContratista(const QWidget* desde, const QString& origen, const RegistroDevuelto& registro);
void devolverAparejador(const QWidget* desde, const QString& origen, const RegistroDevuelto& registro);
// The project receives the representative too; a person client (no representative) empties the
// project's representative fields.
void devolverCliente(const QWidget* desde, const QString& origen, const RegistroDevuelto& registro,
                     const std::optional<RepresentanteDevuelto>& representante);

// Marks the open maintenance list for a new search when it is next activated.
void marcarListaParaActualizar(const QWidget* desde);

// The means of the hand-backs, for the windows' tables.
// Each throws platform::Error when the window has no such control.
// Replaces the text of a text box, label, combo box or multi-line box.
void escribir(QWidget* ventana, const QString& campo, const QString& texto);
QString leer(const QWidget* ventana, const QString& campo);
// Adds a row ("K" + codigo, the texts left to right) to the list view called lista, which shows a
// ModeloLista (directly or through a proxy).
void agregarFila(QWidget* ventana, const QString& lista, const QString& codigo, const QStringList& textos,
                 bool marcada);

} // namespace devolucion
