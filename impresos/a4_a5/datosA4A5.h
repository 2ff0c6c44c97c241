#pragma once

#include "impresos/common/datosImpreso.h"

#include <QString>

#include <array>
#include <optional>

namespace platform::db {
class Connection;
}

// One impreso A4 as its window holds it. The visa date is the date box's text as shown, its mask
// included ("__/__/____" when untouched).
struct ImpresoA4
{
    QString codProyecto;
    QString proyecto;
    QString lugarVisado;
    QString fechaVisado;
    QString lugar;
    QString fecha;
};

// One impreso A5 as its window holds it; dates as their boxes show them.
struct ImpresoA5
{
    static constexpr int NumCondiciones = 6;

    QString codProyecto;
    QString proyecto;
    QString planeamientoMunicipio;
    QString fechaAprobacionMunicipio;
    QString planeamientoParcela;
    QString fechaAprobacionParcela;
    QString observaciones;
    // The six conditions, from "Parcelaciones" to "Situación de las edificaciones", according to
    // the planning and according to the project.
    std::array<QString, NumCondiciones> enPlaneamiento;
    std::array<QString, NumCondiciones> enProyecto;
    QString lugar;
    QString fecha;
};

// The history table forms A4 and A5 share, datosA4A5, whose TIPODOC tells an A4 ("A4") from an
// A5 ("A5"); each form writes only its own columns. Texts are stored trimmed of blanks, an empty
// box as empty text; an untouched date box as Null.
namespace datosA4A5 {

// The stored impreso clave, read by its key alone, Null texts as empty text and Null dates as the
// untouched mask; nullopt when there is no such row.
std::optional<ImpresoA4> leerA4(platform::db::Connection& conexion, qint32 clave);
std::optional<ImpresoA5> leerA5(platform::db::Connection& conexion, qint32 clave);

// Stores the history row: a new one when clave is nullopt, otherwise the row clave (false when it
// no longer exists, and then nothing is written). An A4 with a visa date also gives it to its
// project while the project has none (EXPFV). Throws platform::Error, among others for a project
// code that is no 32-bit whole number.
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA4& impreso, std::optional<qint32> clave);
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA5& impreso, std::optional<qint32> clave);

// A date box's text as stored: trimmed, or Null for the untouched mask.
QVariant fechaONula(const QString& textoCaja);

} // namespace datosA4A5
