/*
 * Adds three typed amounts and a perceptor of variable kind to the shared certificate window. The
 * amount boxes are created while the window is built and then bound to the record, which the
 * recomputation and the final check read instead of the boxes. Leaving an amount box rewrites its
 * number and may recompute the integral amount. A chosen perceptor goes through one setter that
 * writes kind and code, while a payer follows the base class's path.
 */
#include "impresos/fees/frmDatosImpreso_B4_Propio.h"

#include "base/comprobaciones.h"
#include "base/procedimiento.h"
#include "base/vinculos.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/disposicion.h"
#include "impresos/fees/frmSeleccionarTipoPerceptor.h"
#include "lists/frmBuscarSeleccionar.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using procedimiento::nuevo;

namespace {

const QString Formulario = u"frmDatosImpreso_B4_Propio"_s;
constexpr int LimiteImporte = 14;

} // namespace

frmDatosImpreso_B4_Propio::frmDatosImpreso_B4_Propio(const RegistroImpresos& informes, QWidget* parent)
    : ventanaCertificadoB4(Descripcion::de(u"B4_P"_s), informes, &datosB4::guardarPropio, Ranura::Perceptor, parent)
{
    // Must run before the bindings below, which need the boxes that completarEjercicio creates. It
    // is called here because a virtual call made from the base constructor would not reach this
    // class's overrides.
    construir();
    // A stored amount shows as stored when it reads as none; otherwise formatted.
    const Formato<std::optional<Importe>> formatoImporte {
        [](const std::optional<Importe>& importe) { return importe ? importe->formatear() : QString(); },
        &Importe::leer,
    };
    for (const CajaImporte& importe : cajasImporte()) {
        // The column name links the box to its stored original in guardados; comprobarImportes
        // looks it up under the same name.
        vinculos().valor(importe.caja, m_registro.*importe.campo, formatoImporte,
                         {&m_registro.guardados, importe.columna});
    }
}

frmDatosImpreso_B4_Propio::~frmDatosImpreso_B4_Propio() = default;

// One table serves both the bindings and the check, so the two cannot disagree on which column
// belongs to a box. It copies the box pointers as they are at the call, so it is of use only once
// the boxes exist.
std::array<frmDatosImpreso_B4_Propio::CajaImporte, 3> frmDatosImpreso_B4_Propio::cajasImporte() const
{
    using C = datosB4::CertificadoB4;
    return {{
        {txt_Rendimientos, &C::rendimientos, u"Rendimientos"_s},
        {txt_Retencion, &C::retencion, u"Retencion"_s},
        {txt_ImporteIntegro, &C::importeIntegro, u"ImporteIntegro"_s},
    }};
}

void frmDatosImpreso_B4_Propio::completarEjercicio(QGridLayout* rejilla)
{
    QWidget* marco = rejilla->parentWidget();
    // Puts the caption in the given cell and the box in the next column: row 1, column 0 fills
    // columns 0 and 1 of row 1. The event filter set here is what brings the loss of focus to
    // importeLostFocus.
    const auto importe
        = [this, marco, rejilla](int indice, const QString& titulo, const QString& nombre, int fila, int columna) {
              rejilla->addWidget(disposicion::etiqueta(marco, indice, titulo), fila, columna);
              auto* caja = nuevo<QLineEdit>(marco, nombre);
              caja->setAlignment(Qt::AlignRight);
              modFunciones::admitirImporte(caja, LimiteImporte);
              caja->installEventFilter(this);
              rejilla->addWidget(caja, fila, columna + 1);
              return caja;
          };
    txt_Rendimientos = importe(7, u"Rendimientos dinerarios"_s, u"txt_Rendimientos"_s, 0, 2);
    txt_Retencion = importe(8, u"Retención"_s, u"txt_Retencion"_s, 1, 0);
    txt_ImporteIntegro = importe(9, u"Importe íntegro"_s, u"txt_ImporteIntegro"_s, 1, 2);
    setTabOrder(txt_Ejercicio, txt_Rendimientos);
    setTabOrder(txt_Rendimientos, txt_Retencion);
    setTabOrder(txt_Retencion, txt_ImporteIntegro);
}

void frmDatosImpreso_B4_Propio::img_Buscar_Click(Ranura ranura)
{
    // Runs for both slots, so a list left open for one of them does not stay up while a person is
    // being chosen for the other.
    procedimiento::cerrarVentana(frmBuscarSeleccionar::abierta(this));
    if (ranura == Ranura::Perceptor) {
        frmSeleccionarTipoPerceptor::mostrar(this, receptorPersona(Ranura::Perceptor));
        return;
    }
    // A payer created from this pick list is stored, not handed back.
    frmBuscarSeleccionar::abrir(this,
                                {TipoLista::Arquitectos, u"Buscar arquitecto"_s,
                                 OrigenSeleccion::ImpresoB4PropioPagador, 0,
                                 receptorPersona(Ranura::Pagador).sinAltas()});
}

void frmDatosImpreso_B4_Propio::img_Borrar_Click(Ranura ranura)
{
    // The kind has no box of its own to empty, so it is dropped here along with the perceptor's
    // other data.
    ventanaCertificadoB4::img_Borrar_Click(ranura);
    if (ranura == Ranura::Perceptor)
        ponerTipoPerceptor(std::nullopt);
}

void frmDatosImpreso_B4_Propio::establecerPerceptor(const ReferenciaPersona& perceptor, const QString& nombre)
{
    // The kind goes in first, so that anything reacting to the new code already finds the kind
    // that belongs to it.
    ponerTipoPerceptor(perceptor.tipo);
    establecerPersona(Ranura::Perceptor, perceptor.codigo, nombre);
}

void frmDatosImpreso_B4_Propio::ponerTipoPerceptor(std::optional<TipoPersona> tipo)
{
    m_registro.tipoPerceptor = tipo;
}

void frmDatosImpreso_B4_Propio::personaElegida(Ranura ranura, const seleccion::Persona& persona)
{
    if (ranura == Ranura::Perceptor)
        establecerPerceptor(persona.referencia, persona.nombre);
    else
        ventanaCertificadoB4::personaElegida(ranura, persona);
}

bool frmDatosImpreso_B4_Propio::eventFilter(QObject* vigilado, QEvent* evento)
{
    // The event is only observed: it goes on to the base class afterwards, so the box still
    // handles its own loss of focus.
    if (evento->type() == QEvent::FocusOut) {
        if (auto* caja = qobject_cast<QLineEdit*>(vigilado))
            importeLostFocus(caja);
    }
    return ventanaCertificadoB4::eventFilter(vigilado, evento);
}

void frmDatosImpreso_B4_Propio::importeLostFocus(QLineEdit* caja)
{
    procedimiento::ejecutar(Formulario, caja->objectName() + u"_LostFocus"_s, [this, caja] {
        // A decimal typed without its zero is completed before it is read: ",5" becomes "0,5", and
        // "-,5" becomes "-0,5" because mid(2) drops the minus and the comma.
        if (caja == txt_ImporteIntegro) {
            const QString recortado = caja->text().trimmed();
            if (recortado.startsWith(u','))
                caja->setText(u'0' + recortado);
            else if (recortado.startsWith(u"-,"_s))
                caja->setText(u"-0,"_s + recortado.mid(2));
        }
        // Only a number is rewritten ("0.00"); any other text stays as typed or pasted.
        if (const std::optional<Importe> importe = Importe::leer(caja->text()))
            caja->setText(importe->formatearSinMillares());
        // Leaving the integral amount does not recompute it, so a value typed there stands until
        // one of the other two boxes loses focus.
        if (caja != txt_ImporteIntegro)
            calcularImporteIntegro();
    });
}

// With 1000 and 150 in the record the box gets 850. If either amount is missing, the box keeps its
// text. The result is written to the box, and the binding carries it to the record.
void frmDatosImpreso_B4_Propio::calcularImporteIntegro()
{
    const std::optional<Importe>& rendimientos = m_registro.rendimientos;
    const std::optional<Importe>& retencion = m_registro.retencion;
    if (rendimientos && retencion)
        txt_ImporteIntegro->setText((*rendimientos - *retencion).formatearSinMillares());
}

// A box fails when it has text but its field in the record holds no number, unless the text is a
// stored value kept as it was. An empty box passes, and the first failure ends the check.
bool frmDatosImpreso_B4_Propio::comprobarImportes()
{
    for (const CajaImporte& importe : cajasImporte()) {
        if (!estaVacia(importe.caja) && !(m_registro.*importe.campo)
            && !conservaGuardado(m_registro.guardados, importe.columna))
            return rechazar(u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s, importe.caja);
    }
    return true;
}

void frmDatosImpreso_B4_Propio::mostrarPropios(const datosB4::CertificadoB4& leido)
{
    // The kind is not visible in the window, so it has to be copied from the certificate just
    // read; otherwise the previous one would remain.
    ventanaCertificadoB4::mostrarPropios(leido);
    ponerTipoPerceptor(leido.tipoPerceptor);
}
