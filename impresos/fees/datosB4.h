#pragma once

#include "base/importe.h"
#include "base/persona.h"
#include "base/valoresGuardados.h"

#include <QDate>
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

// A certificate as its window keeps it and its history row holds it. A person is its kind and
// its code: the other payer's certificate names an architect paid by a client, the own one a
// perceptor of the kind it holds paid by an architect. The names are those shown (the stored
// ones); a store copies the people's current rows.
struct CertificadoB4
{
    std::optional<TipoPersona> tipoPerceptor;
    std::optional<qint32> codPerceptor;
    QString perceptor;
    std::optional<qint32> codPagador;
    QString pagador;
    QString ejercicio;
    std::optional<QDate> fechaPresentacion;
    QString numJustificante;
    // Typed in the own certificate; the other payer's are summed when it is stored.
    std::optional<Importe> rendimientos;
    std::optional<Importe> retencion;
    std::optional<Importe> importeIntegro;
    QString lugar;
    QString fecha;

    // Stored values of its dates and amounts that read as none, kept as stored (ValorGuardado).
    ValoresGuardados guardados;
};

// A stored certificate (Null texts as empty text, Null codes, dates and amounts as none);
// nullopt when there is no row clave.
std::optional<CertificadoB4> leer(platform::db::Connection& conexion, qint32 clave);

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

// A certificate of another payer ("A"): the perceptor a registered architect, the payer a client,
// the amounts the sums of the perceptor's stored invoices on the payer's projects. A person not
// found leaves its copied columns out (the history row keeps the code and name the window holds)
// and the sums go by the code the window holds.
Resultado guardarAjeno(platform::db::Connection& conexion, const CertificadoB4& certificado, const Destino& destino);

// A certificate of the practice's own ("P"): the perceptor looked up by its kind ("AR", "AT",
// "CO" or "CL"), the payer a registered architect, the typed amounts stored as "#,##0.00" texts.
// Throws platform::Error for a certificate without kind.
Resultado guardarPropio(platform::db::Connection& conexion, const CertificadoB4& certificado, const Destino& destino);

} // namespace datosB4
