/*
 * Reads, stores and prints the coordinator appointment through one column table, so that a field's
 * mapping is declared in one place. Reading turns a history row into an ImpresoCSS; storing hands
 * the converted columns to fechasProyecto together with the project code and visa date. Printing
 * leaves the sheets to hojasArquitectos, which receives bloqueFormulario as a callback for the
 * notice's own columns.
 */
#include "impresos/certificates/datosCSS.h"

#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/fechasProyecto.h"
#include "impresos/common/tablaColumnas.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace datosCSS {

namespace {

const QString Historico = u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s;
const QString Impresion = u"COORDINADOR_SEGURIDAD_Y_SALUD"_s;

// The columns of the notice, history row and sheets alike.
const tablaColumnas::Tabla<ImpresoCSS>& tabla()
{
    using namespace tablaColumnas;
    // Built on the first call and shared by later ones. conProyecto adds the project's columns to
    // the four listed here.
    static const Tabla<ImpresoCSS> columnas(conProyecto<ImpresoCSS>({
        texto<ImpresoCSS>(u"LUGARVIS"_s, u"LUGARVIS"_s, campo(&ImpresoCSS::lugarVisado)),
        fecha<ImpresoCSS>(u"FECHAVIS"_s, u"FECHAVIS"_s, campo(&ImpresoCSS::fechaVisado)),
        texto<ImpresoCSS>(u"LUGAR"_s, u"LUGAR"_s, campo(&ImpresoCSS::lugar)),
        texto<ImpresoCSS>(u"FECHA"_s, u"FECHA"_s, campo(&ImpresoCSS::fecha)),
    }));
    return columnas;
}

} // namespace

std::optional<ImpresoCSS> leer(platform::db::Connection& conexion, qint32 clave)
{
    return tablaColumnas::leer(conexion, Historico, tabla(), clave);
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoCSS& impreso, std::optional<qint32> clave)
{
    return fechasProyecto::guardarHistorico(conexion, Historico, tabla().historico(impreso), clave,
                                            fechasProyecto::Fecha::Visado, impreso.codProyecto, impreso.fechaVisado);
}

void bloqueFormulario(platform::db::Connection& conexion, const platform::db::Row& proyecto, const ImpresoCSS& impreso,
                      FilaImpresion& fila)
{
    if (!proyecto.isNull(u"Codigo_SeguridadSalud"_s)) {
        if (const std::optional<platform::db::Row> coordinador
            = bloqueProyecto::leerArquitecto(conexion, proyecto.value(u"Codigo_SeguridadSalud"_s)))
            fila.escribir(u"COORDINADOR_SYS"_s, datosImpreso::nombreMostrado(*coordinador));
    }
    // The pairs arrive already converted for print, so a field added to tabla() with a print
    // column needs no change here.
    for (const auto& [columna, valor] : tabla().impresion(impreso))
        fila.escribir(columna, valor);
}

int guardarImpresion(platform::db::Connection& conexion, const ImpresoCSS& impreso,
                     const hojasArquitectos::Aviso& aviso)
{
    // The callback holds impreso by reference, so formulario must not be kept beyond this call.
    const hojasArquitectos::Formulario formulario {
        Impresion, [&impreso](platform::db::Connection& c, const platform::db::Row& proyecto, FilaImpresion& fila) {
            bloqueFormulario(c, proyecto, impreso, fila);
        }};
    return hojasArquitectos::escribirHojas(conexion, datosImpreso::codigoRequerido(impreso.codProyecto), formulario,
                                           aviso);
}

} // namespace datosCSS
