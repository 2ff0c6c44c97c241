#include "impresos/common/impresosEnBlanco.h"

#include "base/fallosBaseDatosLectura.h"
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/common/selectorCertificado.h"
#include "impresos/common/utilidadesImpreso.h"
#include "informes/modInformes.h"
#include "platform/db/connection.h"

#include <QFile>
#include <QWidget>

#include <algorithm>

namespace impresosEnBlanco {

namespace {

const QString Formulario = QStringLiteral("frmBuscar");
const QString Procedimiento = QStringLiteral("generarImpresoEnBlanco");
constexpr qint16 FinDeObra = 8;

// One blank form per blank-impreso code of the catalogue, in code order.
QList<ImpresoEnBlanco> impresos()
{
    QList<ImpresoEnBlanco> lista;
    for (const declaracionImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const declaracionImpresos::Impresion& impresion : impreso.impresiones) {
            const bool yaEsta = std::ranges::any_of(
                lista, [&impresion](const ImpresoEnBlanco& otro) { return otro.codigo == impresion.codigoEnBlanco; });
            if (!yaEsta)
                lista.append({impresion.codigoEnBlanco, impreso.tablasImpresion, impresion.informe,
                              impresion.codigoInforme, impresion.tituloEnBlanco, impreso.lineasEnBlanco});
        }
    }
    std::ranges::sort(lista, {}, &ImpresoEnBlanco::codigo);
    return lista;
}

// The lines an impreso's blank print fills: two empty ones in each of its lists.
std::function<void(platform::db::Connection&)> lineasEnBlanco(const QList<declaracionImpresos::LineaEnBlanco>& listas)
{
    if (listas.isEmpty())
        return {};
    return [listas](platform::db::Connection& conexion) {
        // Empty text, not Null: the blank line is a name that has not been written yet.
        const QString vacio(QLatin1String(""));
        for (const declaracionImpresos::LineaEnBlanco& lista : listas) {
            for (int linea = 0; linea < 2; ++linea)
                datosImpreso::insertar(conexion, lista.tabla, {{lista.columna, vacio}});
        }
    };
}

// The end-of-works certificate: its print table is emptied and the variant chooser, told that the
// maintenance list asked for a blank one, prints the variant the user picks.
void imprimirFinDeObra(Sesion& sesion, QWidget* desde, const ImpresoEnBlanco& impreso)
{
    GestorVentanas* gestor = GestorVentanas::de(desde);
    if (!gestor)
        return;
    procedimiento::CursorEspera espera;
    procedimiento::ejecutar(Formulario, Procedimiento, [&] {
        try {
            // A database that cannot be written now is said plainly, with "Reintentar", once the
            // transaction has been rolled back; given up, no chooser opens.
            if (!fallosBaseDatos::leerConReintento(desde, Formulario, Procedimiento, [&] {
                    platform::db::ConnectionGuard guarda(sesion.conexion(), sesion.cadenaConexion());
                    platform::db::Transaction transaccion(sesion.conexion());
                    datosImpreso::vaciarTablas(sesion.conexion(), impreso.tablas);
                    transaccion.commit();
                }))
                return;
        } catch (const platform::Error& error) {
            // Reported once the transaction has ended, so that no box waits on its lock.
            procedimiento::registrar(error, Formulario, Procedimiento);
            impresos::avisoOperacionFallida(desde);
            return;
        }
        selectorCertificado::abrir(*gestor, OrigenSelectorCertificado::ListaEnBlanco);
        modInformes::conectar(sesion);
    });
}

} // namespace

std::optional<qint16> codigoDe(TipoLista tipoLista, TipoImpreso tipoImpreso)
{
    const catalogoImpresos::ImpresionDeLista hallada = catalogoImpresos::porLista(tipoLista, tipoImpreso);
    if (!hallada.impresion)
        return std::nullopt;
    return hallada.impresion->codigoEnBlanco;
}

std::optional<ImpresoEnBlanco> impreso(qint16 codigo)
{
    for (const ImpresoEnBlanco& impreso : impresos()) {
        if (impreso.codigo == codigo)
            return impreso;
    }
    return std::nullopt;
}

bool disponible(Sesion& sesion, const ImpresoEnBlanco& impreso)
{
    if (impreso.codigo == FinDeObra)
        return selectorCertificado::disponible(sesion);
    return QFile::exists(QStringLiteral(":/informes/%1.json").arg(impreso.informe));
}

void imprimir(Sesion& sesion, const RegistroImpresos& registro, QWidget* desde, const ImpresoEnBlanco& impreso)
{
    if (!disponible(sesion, impreso))
        return;
    if (impreso.codigo == FinDeObra) {
        imprimirFinDeObra(sesion, desde, impreso);
        return;
    }
    informeImpreso::imprimirEnBlanco(sesion, registro, desde, impreso.tablas, impreso.informe, impreso.codigoInforme,
                                     impreso.titulo, lineasEnBlanco(impreso.lineasEnBlanco));
}

} // namespace impresosEnBlanco
