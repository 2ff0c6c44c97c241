#include "impresos/common/informeImpreso.h"

#include "base/fallosBaseDatosLectura.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/utilidadesImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "informes/modInformes.h"
#include "platform/db/connection.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace informeImpreso {

bool mostrar(Sesion& sesion, const RegistroImpresos& impresos, const QString& informe, const QString& codigo,
             const QString& titulo, const std::function<void(Sesion&)>& preparar)
{
    return modInformes::mostrarImpreso(sesion, impresos, informe, codigo, titulo, preparar);
}

bool mostrar(Sesion& sesion, const QString& informe, const modInformes::DatosImpreso& datos, const QString& titulo)
{
    return modInformes::mostrarImpreso(sesion, informe, datos, titulo);
}

QString nombreDocumento(const QString& clase, const QStringList& identidad)
{
    QStringList partes;
    for (const QString& parte : QStringList {clase} + identidad) {
        const QString enUnaLinea = parte.simplified();
        if (!enUnaLinea.isEmpty())
            partes.append(enUnaLinea);
    }
    return partes.join(u' ').left(LongitudNombreDocumento).trimmed();
}

void nombrarVista(Sesion& sesion, const QString& nombre)
{
    if (frmVisorCrystal* vista = frmVisorCrystal::abierto(sesion))
        vista->setDocumentName(nombre);
}

bool imprimirEnBlanco(Sesion& sesion, const RegistroImpresos& impresos, QWidget* desde, const QStringList& tablas,
                      const QString& informe, const QString& codigo, const QString& titulo,
                      const std::function<void(platform::db::Connection&)>& rellenar)
{
    const QString formulario = u"frmBuscar"_s;
    const QString procedimiento = u"generarImpresoEnBlanco"_s;
    procedimiento::CursorEspera espera;
    bool mostrado = false;
    procedimiento::ejecutar(formulario, procedimiento, [&] {
        std::optional<modInformes::DatosImpreso> datos;
        std::optional<platform::Error> fallo;
        try {
            // A database that cannot be read or written now is said plainly, with "Reintentar",
            // once the transaction has been rolled back; given up, nothing is printed.
            if (!fallosBaseDatos::leerConReintento(desde, formulario, procedimiento, [&] {
                    platform::db::ConnectionGuard guarda(sesion.conexion(), sesion.cadenaConexion());
                    platform::db::Connection& conexion = sesion.conexion();
                    platform::db::Transaction transaccion(conexion);
                    datosImpreso::vaciarTablas(conexion, tablas);
                    if (rellenar)
                        rellenar(conexion);
                    modInformes::DatosImpreso leidos = modInformes::leerImpreso(impresos, conexion, codigo);
                    transaccion.commit();
                    datos = std::move(leidos);
                }))
                return;
        } catch (const platform::Error& error) {
            // Rolled back and closed as it unwound.
            fallo = error;
        }
        // Shown once the transaction has ended, so that no box waits on its lock.
        if (fallo) {
            procedimiento::registrar(*fallo, formulario, procedimiento);
            impresos::avisoOperacionFallida(desde);
            return;
        }
        mostrado = mostrar(sesion, informe, *datos, titulo);
    });
    return mostrado;
}

} // namespace informeImpreso
