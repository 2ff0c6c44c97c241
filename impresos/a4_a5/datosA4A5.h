#pragma once

#include "base/valoresGuardados.h"
#include "impresos/common/datosImpreso.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace platform::db {
class Connection;
}

// One impreso A4 as its window holds it: the chosen project, its texts as typed and the visa date
// (none while its box is untouched).
struct ImpresoA4
{
    std::optional<qint32> codProyecto;
    QString proyecto;
    QString lugarVisado;
    std::optional<QDate> fechaVisado;
    QString lugar;
    QString fecha;
    // Stored values of its dates and amounts that read as none, kept as stored (ValorGuardado).
    ValoresGuardados guardados;
};

// One impreso A5 as its window holds it.
struct ImpresoA5
{
    static constexpr int NumCondiciones = 6;

    std::optional<qint32> codProyecto;
    QString proyecto;
    QString planeamientoMunicipio;
    std::optional<QDate> fechaAprobacionMunicipio;
    QString planeamientoParcela;
    std::optional<QDate> fechaAprobacionParcela;
    QString observaciones;
    // The six conditions, from "Parcelaciones" to "Situación de las edificaciones", according to
    // the planning and according to the project.
    std::array<QString, NumCondiciones> enPlaneamiento;
    std::array<QString, NumCondiciones> enProyecto;
    QString lugar;
    QString fecha;
    // Stored values of its dates and amounts that read as none, kept as stored (ValorGuardado).
    ValoresGuardados guardados;
};

// The history table forms A4 and A5 share, datosA4A5, whose TIPODOC tells an A4 ("A4") from an
// A5 ("A5"); each form writes only its own columns. Texts are stored trimmed of blanks, an empty
// box as empty text; a date as "dd/mm/yyyy", no date as Null.
namespace datosA4A5 {

// The stored impreso clave, read by its key alone, Null texts as empty text and Null dates as no
// date; nullopt when there is no such row.
std::optional<ImpresoA4> leerA4(platform::db::Connection& conexion, qint32 clave);
std::optional<ImpresoA5> leerA5(platform::db::Connection& conexion, qint32 clave);

// Stores the history row: a new one when clave is nullopt, otherwise the row clave (false when it
// no longer exists, and then nothing is written). An A4 with a visa date also gives it to its
// project while the project has none (EXPFV). Throws platform::Error.
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA4& impreso, std::optional<qint32> clave);
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA5& impreso, std::optional<qint32> clave);

// The form's own columns of its print rows, named as the print table names them (the footer as
// LUGAR and FECHA), valued as the history row stores them.
datosImpreso::Columnas columnasImpresion(const ImpresoA4& impreso);
datosImpreso::Columnas columnasImpresion(const ImpresoA5& impreso);

} // namespace datosA4A5
