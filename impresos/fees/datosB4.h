#pragma once

#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

// The withholding certificates in the database: the history rows of datosB4 ("A" issued by a
// client to an architect of the practice, its amounts summed from the stored fee invoices; "P"
// issued by an architect of the practice to a perceptor of one of four kinds, its amounts typed)
// and the print row of B4. The only file of form B4 with SQL; every value is bound.
namespace datosB4 {

// What a certificate window holds: its boxes' texts. The presentation date is the box's text as
// shown, "__/__/____" when untouched.
struct CertificadoB4
{
    QString codPerceptor;
    QString tipoPerceptor;
    QString codPagador;
    QString ejercicio;
    QString fechaPresentacion;
    QString numJustificante;
    QString rendimientos;
    QString retencion;
    QString importeIntegro;
    QString lugar;
    QString fecha;
};

// A stored certificate as the windows load it, Null read as empty text (the date as "").
struct CertificadoGuardado
{
    QString codPerceptor;
    QString perceptor;
    QString tipoPerceptor;
    QString codPagador;
    QString pagador;
    QString ejercicio;
    QString fechaPresentacion;
    QString numJustificante;
    QString rendimientos;
    QString retencion;
    QString importeIntegro;
    QString lugar;
    QString fecha;
};

std::optional<CertificadoGuardado> leer(platform::db::Connection& conexion, qint32 clave);

// What a store could not find; the row is stored without those columns.
struct Ausencias
{
    bool perceptor = false;
    bool pagador = false;
    bool agenciaTributaria = false;
};

struct Resultado
{
    // False when the stored row to rewrite is gone: nothing was written.
    bool hallado = true;
    Ausencias ausencias;
};

// Where a row goes: a new history row, the history row Clave, or the print row.
struct Destino
{
    enum class Tabla { Historico, Impresion };
    Tabla tabla = Tabla::Historico;
    std::optional<qint32> clave;

    static Destino nuevo() { return {}; }
    static Destino guardado(qint32 clave) { return {Tabla::Historico, clave}; }
    static Destino impresion() { return {Tabla::Impresion, std::nullopt}; }
};

// A certificate of another payer ("A"): the perceptor an architect of OTROS, the payer a client,
// the amounts the sums of the perceptor's stored invoices on the payer's projects. A person not
// found leaves its columns out and the sums go by the code the window holds.
Resultado guardarAjeno(platform::db::Connection& conexion, const CertificadoB4& certificado, const Destino& destino);

// A certificate of the practice's own ("P"): the perceptor looked up by its kind ("AR", "AT",
// "CO" or "CL", compared in capitals), the payer an architect of OTROS, the typed amounts stored
// as "#,##0.00" texts. Throws platform::Error for any other kind, or a code or amount that is no
// number.
Resultado guardarPropio(platform::db::Connection& conexion, const CertificadoB4& certificado, const Destino& destino);

} // namespace datosB4
