#pragma once

#include "base/importe.h"
#include "base/valoresGuardados.h"
#include "impresos/common/datosImpreso.h"
#include "platform/db/row.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The columns of one impreso, written once: each names its column in the history row and in the
// print rows (either may be absent, and the two names may differ), what it stores and prints of
// the window's record, and how a stored history row gives it back. The impreso's data file builds
// its history row, reads it and writes its own print columns from this one table.
namespace tablaColumnas {

template<typename Impreso> struct Columna
{
    // The column of the history row and of the print rows; empty where the row has none.
    QString historico;
    QString impresion;
    // The value stored in the history row.
    std::function<QVariant(const Impreso&)> guardar;
    // The value printed, when it differs from the stored one.
    std::function<QVariant(const Impreso&)> imprimir;
    // Gives the record its value back from a stored history row; empty for a constant.
    std::function<void(Impreso&, const platform::db::Row&)> leer;
};

template<typename Impreso> class Tabla
{
public:
    explicit Tabla(std::vector<Columna<Impreso>> columnas)
        : m_columnas(std::move(columnas))
    { }

    // The history row of the impreso, in the table's order.
    datosImpreso::Columnas historico(const Impreso& impreso) const
    {
        datosImpreso::Columnas columnas;
        for (const Columna<Impreso>& columna : m_columnas)
            if (!columna.historico.isEmpty())
                columnas.append({columna.historico, columna.guardar(impreso)});
        return columnas;
    }

    // The impreso's own columns of a print row, in the table's order.
    datosImpreso::Columnas impresion(const Impreso& impreso) const
    {
        datosImpreso::Columnas columnas;
        for (const Columna<Impreso>& columna : m_columnas)
            if (!columna.impresion.isEmpty())
                columnas.append(
                    {columna.impresion, columna.imprimir ? columna.imprimir(impreso) : columna.guardar(impreso)});
        return columnas;
    }

    // The record a stored history row holds.
    Impreso leer(const platform::db::Row& fila) const
    {
        Impreso impreso;
        for (const Columna<Impreso>& columna : m_columnas)
            if (columna.leer)
                columna.leer(impreso, fila);
        return impreso;
    }

private:
    std::vector<Columna<Impreso>> m_columnas;
};

// The stored impreso clave of the history table historico, read through its table; nullopt when
// there is no such row.
template<typename Impreso>
std::optional<Impreso> leer(platform::db::Connection& conexion, const QString& historico, const Tabla<Impreso>& tabla,
                            qint32 clave)
{
    const std::optional<platform::db::Row> fila = datosImpreso::leerHistorico(conexion, historico, clave);
    if (!fila)
        return std::nullopt;
    return tabla.leer(*fila);
}

// The column makers. A field is given as an accessor that takes the record, const or not, and
// returns the field: [](auto& i) -> auto& { return i.lugar; }, or campo(&Impreso::lugar).
template<typename Impreso, typename T> auto campo(T Impreso::*miembro)
{
    return [miembro](auto& impreso) -> auto&
    {
        return impreso.*miembro;
    };
}

// A text box: stored and printed trimmed of blanks, empty text included; Null reads as empty.
template<typename Impreso, typename Acceso>
Columna<Impreso> texto(const QString& historico, const QString& impresion, Acceso acceso)
{
    return {historico,
            impresion,
            [acceso](const Impreso& i) -> QVariant { return datosImpreso::recortar(acceso(i)); },
            {},
            [acceso, historico](Impreso& i, const platform::db::Row& fila) {
                acceso(i) = fila.text(historico);
            }};
}

// A text box whose empty text is stored and printed as Null.
template<typename Impreso, typename Acceso>
Columna<Impreso> textoONulo(const QString& historico, const QString& impresion, Acceso acceso)
{
    Columna<Impreso> columna = texto<Impreso>(historico, impresion, acceso);
    columna.guardar = [acceso](const Impreso& i) {
        return datosImpreso::textoONulo(acceso(i));
    };
    return columna;
}

// A code (the project's) or none: stored as a number or Null, never printed.
template<typename Impreso, typename Acceso> Columna<Impreso> codigo(const QString& historico, Acceso acceso)
{
    return {historico,
            {},
            [acceso](const Impreso& i) -> QVariant {
                const std::optional<qint32>& valor = acceso(i);
                return valor ? QVariant(*valor) : QVariant();
            },
            {},
            [acceso, historico](Impreso& i, const platform::db::Row& fila) {
                acceso(i)
                    = fila.isNull(historico) ? std::nullopt : std::optional<qint32>(fila.value(historico).toInt());
            }};
}

// A date box: "dd/mm/yyyy", or Null for no date. A stored value that is no date in that form (an
// impossible day, a half-typed mask, another format, empty text) is kept as stored in the record's
// guardados (ValoresGuardados) and written back so to the history row while the record keeps it;
// the print row holds the date only.
template<typename Impreso, typename Acceso>
Columna<Impreso> fecha(const QString& historico, const QString& impresion, Acceso acceso)
{
    const auto texto = [acceso](const Impreso& i) -> QVariant {
        const std::optional<QDate>& dia = acceso(i);
        return dia ? QVariant(dia->toString(QStringLiteral("dd/MM/yyyy"))) : QVariant();
    };
    return {historico, impresion,
            [texto, historico](const Impreso& i) -> QVariant { return i.guardados.paraGuardar(historico, texto(i)); },
            texto,
            [acceso, historico](Impreso& i, const platform::db::Row& fila) {
                acceso(i) = i.guardados.leer(historico, fila.value(historico), [](const QVariant& guardada) {
                    const QString texto = guardada.toString();
                    const std::optional<QDate> dia = datosImpreso::fechaDeCaja(texto);
                    return dia && dia->toString(QStringLiteral("dd/MM/yyyy")) == texto ? dia : std::nullopt;
                });
            }};
}

// A stored amount as an amount column reads it: a number rounded to cents; nullopt for a text,
// a number or not, and for a number past what an amount holds.
inline std::optional<Importe> importeLeido(const QVariant& guardado)
{
    bool numero = guardado.typeId() != QMetaType::QString;
    const double valor = numero ? guardado.toDouble(&numero) : 0.0;
    return numero ? Importe::redondear(valor) : std::nullopt;
}

// An amount, or none: stored and printed as its number, or Null; a stored number reads back
// rounded to cents. A stored text, a number or not, is kept as stored in the record's guardados
// and written back so to the history row; the print row holds the amount only.
template<typename Impreso, typename Acceso>
Columna<Impreso> importe(const QString& historico, const QString& impresion, Acceso acceso)
{
    const auto numero = [acceso](const Impreso& i) -> QVariant {
        const std::optional<Importe>& valor = acceso(i);
        return valor ? valor->parametro() : QVariant();
    };
    return {historico, impresion,
            [numero, historico](const Impreso& i) -> QVariant { return i.guardados.paraGuardar(historico, numero(i)); },
            numero,
            [acceso, historico](Impreso& i, const platform::db::Row& fila) {
                acceso(i) = i.guardados.leer(historico, fila.value(historico), &importeLeido);
            }};
}

// The chosen project of a history row: its title as shown (PRYNOM) and its code (PRYCOD), then the
// columns given. Neither is printed: the print rows take the project from the project itself.
template<typename Impreso> std::vector<Columna<Impreso>> conProyecto(std::vector<Columna<Impreso>> columnas)
{
    columnas.insert(columnas.begin(),
                    {texto<Impreso>(QStringLiteral("PRYNOM"), {}, campo(&Impreso::proyecto)),
                     codigo<Impreso>(QStringLiteral("PRYCOD"), campo(&Impreso::codProyecto))});
    return columnas;
}

// A value that is the same for every impreso of the form (its TIPODOC, the other form's footer).
template<typename Impreso>
Columna<Impreso> constante(const QString& historico, const QString& impresion, const QVariant& valor)
{
    return {historico, impresion, [valor](const Impreso&) { return valor; }, {}, {}};
}

} // namespace tablaColumnas
