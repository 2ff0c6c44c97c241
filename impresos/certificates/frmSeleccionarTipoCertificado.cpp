#include "impresos/certificates/frmSeleccionarTipoCertificado.h"

#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/informeImpreso.h"
#include "platform/db/connection.h"

#include <QPointer>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const DialogoTipo::Definicion Variantes {
    u"frmSeleccionarTipoCertificado"_s,
    u"Seleccione el tipo de impreso"_s,
    u"opt_Impreso"_s,
    {u"C.F.O. Conjunto"_s, u"C.F.O. Sólo arquitecto"_s, u"Legalización conjunto"_s, u"Legalización sólo arquitecto"_s},
    u"cmd_Imprimir"_s,
};

} // namespace

frmSeleccionarTipoCertificado::frmSeleccionarTipoCertificado(Sesion& sesion, const RegistroImpresos& informes, QWidget*)
    : DialogoTipo(nullptr, Variantes, [this](int indice) { cmd_Imprimir_Click(indice); })
    , m_sesion(sesion)
    , m_informes(informes)
{
    // A title says what the chooser prints, beside its close button.
    setWindowTitle(u"Certificado final de obra"_s);
}

frmSeleccionarTipoCertificado::~frmSeleccionarTipoCertificado() = default;

void frmSeleccionarTipoCertificado::abiertoDesde(OrigenSelectorCertificado origen)
{
    m_origen = origen;
    m_identidad = {};
}

void frmSeleccionarTipoCertificado::identificar(const informeImpreso::Identidad& identidad)
{
    m_identidad = identidad;
}

void frmSeleccionarTipoCertificado::reabrirListaAlImprimir()
{
    m_reabrirLista = true;
}

const frmSeleccionarTipoCertificado::Variante& frmSeleccionarTipoCertificado::variante(int indice)
{
    static const QString Certificado = u"Certificado final de la dirección de obra"_s;
    static const QString Legalizacion = u"Certificado final de la dirección de obra (Legalización)"_s;
    static const std::array<Variante, 4> variantes {{
        {u"crImpresoCFO"_s, Certificado},
        {u"crImpresoCFO_2"_s, Certificado},
        {u"crImpresoCFO_4"_s, Legalizacion},
        {u"crImpresoCFO_3"_s, Legalizacion},
    }};
    return variantes.at(std::size_t(std::clamp(indice, 0, 3)));
}

void frmSeleccionarTipoCertificado::cmd_Imprimir_Click(int indice)
{
    procedimiento::CursorEspera espera;
    const QPointer<GestorVentanas> gestor = GestorVentanas::de(this);
    const Variante& elegida = variante(indice);
    // A blank certificate from the maintenance list prints an empty print table, whatever has been
    // printed into it since the list emptied it. Mostly nothing has: the table is emptied again only
    // when it holds a row, so that a blank print waits for one write to reach the disk, not two. The
    // emptying is part of the print order, so that a database that cannot be written now is said as
    // its reading would be, with "Reintentar".
    std::function<void(Sesion&)> vaciar;
    if (m_origen == OrigenSelectorCertificado::ListaEnBlanco) {
        vaciar = [](Sesion& sesion) {
            platform::db::ConnectionGuard guarda(sesion.conexion(), sesion.cadenaConexion());
            const QString tabla = u"FinObra"_s;
            if (datosImpreso::tieneFilas(sesion.conexion(), tabla))
                datosImpreso::vaciarTablas(sesion.conexion(), {tabla});
        };
    }
    // Nothing printed: the chooser stays open and the list is not reopened.
    if (!informeImpreso::mostrar(m_sesion, m_informes, elegida.informe, u"CFO"_s, elegida.titulo, vaciar)) {
        quedarseAbierto();
        return;
    }
    informeImpreso::nombrarVista(m_sesion, informeImpreso::nombreDocumento(elegida.titulo, m_identidad));
    if (m_reabrirLista && gestor)
        procedimiento::abrirLista(
            *gestor,
            declaracionImpresos::entradaDeLista(catalogoImpresos::porCodigo(u"CFO"_s)->impresiones.first().lista));
}
