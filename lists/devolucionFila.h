#pragma once

#include "base/importe.h"
#include "base/receptorSeleccion.h"
#include "lists/filasLista.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A row of a list read by the names of its columns (compared without regard to case), typed as the
// search read it.
class CamposFila
{
public:
    CamposFila(const QStringList& columnas, const FilaLista& fila)
        : m_columnas(columnas)
        , m_fila(fila)
    { }

    // The code of the record the row shows.
    qint32 codigo() const;
    ValorLista valor(const QString& columna) const;
    QString texto(const QString& columna) const { return textoDe(valor(columna)); }
    std::optional<QDate> fecha(const QString& columna) const;
    std::optional<qint64> entero(const QString& columna) const;
    // A figure in cents: a stored number, or a text that reads as one.
    std::optional<Importe> importe(const QString& columna) const;

private:
    const QStringList& m_columnas;
    const FilaLista& m_fila;
};

// What a picked row of a list hands back, as the owner of its records reads it from the row's
// columns; each is empty for a list that hands back no value of that kind. columnaDePersona is the
// other way round: the value a list's column shows for a person a record window hands back.
struct DevolucionFila
{
    std::function<seleccion::Proyecto(const CamposFila& campos)> proyecto;
    std::function<seleccion::Persona(const CamposFila& campos)> persona;
    std::function<seleccion::Coste(const CamposFila& campos)> coste;
    std::function<ValorLista(const QString& columna, const seleccion::Persona& persona)> columnaDePersona;
};
