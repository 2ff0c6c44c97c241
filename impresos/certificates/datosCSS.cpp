#include "impresos/certificates/datosCSS.h"

#include "impresos/common/datosImpreso.h"
#include "impresos/common/fechasProyecto.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/maskeddateedit.h"

using namespace Qt::StringLiterals;

namespace datosCSS {

namespace {

const QString Historico = u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s;
const QString Impresion = u"COORDINADOR_SEGURIDAD_Y_SALUD"_s;

// The visa date as stored with the notice: its trimmed text, Null for the untouched mask.
QVariant fechaVisado(const ImpresoCSS& impreso)
{
    return fechasProyecto::fechaONulo(impreso.fechaVisado);
}

} // namespace

std::optional<ImpresoCSS> leer(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<platform::db::Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoCSS impreso;
    impreso.codProyecto = fila->text(u"PRYCOD"_s);
    impreso.proyecto = fila->text(u"PRYNOM"_s);
    impreso.lugarVisado = fila->text(u"LUGARVIS"_s);
    impreso.fechaVisado = fila->isNull(u"FECHAVIS"_s) ? platform::ui::MaskedDateEdit::Blank : fila->text(u"FECHAVIS"_s);
    impreso.lugar = fila->text(u"LUGAR"_s);
    impreso.fecha = fila->text(u"FECHA"_s);
    return impreso;
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoCSS& impreso, std::optional<qint32> clave)
{
    const qint32 pryCod = datosImpreso::aEntero32(impreso.codProyecto);
    const QVariant visado = fechaVisado(impreso);
    const datosImpreso::Columnas columnas {
        {u"PRYNOM"_s, datosImpreso::recortar(impreso.proyecto)},
        {u"PRYCOD"_s, pryCod},
        {u"LUGARVIS"_s, datosImpreso::recortar(impreso.lugarVisado)},
        {u"FECHAVIS"_s, visado},
        {u"LUGAR"_s, datosImpreso::recortar(impreso.lugar)},
        {u"FECHA"_s, datosImpreso::recortar(impreso.fecha)},
    };
    platform::db::Transaction transaccion(conexion);
    if (clave) {
        if (!datosImpreso::actualizar(conexion, Historico, columnas, *clave))
            return false;
    } else {
        datosImpreso::insertar(conexion, Historico, columnas);
    }
    // A project that has a visa date keeps it; an empty box never clears one.
    if (visado.isValid())
        fechasProyecto::completar(conexion, fechasProyecto::Fecha::Visado, pryCod,
                                  fechasProyecto::dia(visado.toString()));
    transaccion.commit();
    return true;
}

void bloqueFormulario(platform::db::Connection& conexion, const platform::db::Row& proyecto, const ImpresoCSS& impreso,
                      FilaImpresion& fila)
{
    if (!proyecto.isNull(u"Codigo_SeguridadSalud"_s)) {
        const platform::db::Rows coordinador = conexion.query(
            u"SELECT Nombre_Cli, Ape_Cli FROM OTROS WHERE UCASE(Categoria) = 'ARQUITECTO' AND Codigo_Cli = :Codigo"_s,
            {{u":Codigo"_s, proyecto.value(u"Codigo_SeguridadSalud"_s)}});
        if (!coordinador.isEmpty())
            fila.escribir(u"COORDINADOR_SYS"_s, datosImpreso::nombreMostrado(coordinador.first()));
    }
    fila.escribir(u"LUGARVIS"_s, datosImpreso::recortar(impreso.lugarVisado));
    fila.escribir(u"FECHAVIS"_s, fechaVisado(impreso));
    fila.escribir(u"LUGAR"_s, datosImpreso::recortar(impreso.lugar));
    fila.escribir(u"FECHA"_s, datosImpreso::recortar(impreso.fecha));
}

int guardarImpresion(platform::db::Connection& conexion, const ImpresoCSS& impreso,
                     const hojasArquitectos::Aviso& aviso)
{
    const hojasArquitectos::Formulario formulario {
        Impresion, [&impreso](platform::db::Connection& c, const platform::db::Row& proyecto, FilaImpresion& fila) {
            bloqueFormulario(c, proyecto, impreso, fila);
        }};
    return hojasArquitectos::escribirHojas(conexion, datosImpreso::aEntero32(impreso.codProyecto), formulario, aviso);
}

} // namespace datosCSS
