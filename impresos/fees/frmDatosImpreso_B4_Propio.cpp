#include "impresos/fees/frmDatosImpreso_B4_Propio.h"

#include "impresos/common/disposicion.h"
#include "impresos/fees/frmSeleccionarTipoPerceptor.h"
#include "lists/frmBuscarSeleccionar.h"
#include "shell/comprobaciones.h"
#include "shell/formatoNumeros.h"
#include "shell/procedimiento.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using procedimiento::nuevo;

namespace {

const QString Formulario = u"frmDatosImpreso_B4_Propio"_s;
constexpr int LimiteImporte = 14;

// "0.00": a number with two decimals and no thousands separator; other text unchanged.
QString dosDecimales(const QString& texto)
{
    const std::optional<double> valor = formatoNumeros::leer(texto);
    return valor ? formatoNumeros::formatear(*valor, 2).remove(u'.') : texto;
}

} // namespace

frmDatosImpreso_B4_Propio::frmDatosImpreso_B4_Propio(QWidget* parent)
    : ventanaCertificadoB4(Descripcion::de(u"B4_P"_s), parent)
{
    construir();
    txt_TipoPerceptor = nuevo<QLineEdit>(this, u"txt_TipoPerceptor"_s);
    txt_TipoPerceptor->hide();
    connect(txt_CodPerceptor, &QLineEdit::textChanged, this, &frmDatosImpreso_B4_Propio::tomarTipoPendiente);
    connect(txt_Perceptor, &QLineEdit::textChanged, this, &frmDatosImpreso_B4_Propio::tomarTipoPendiente);
}

frmDatosImpreso_B4_Propio::~frmDatosImpreso_B4_Propio() = default;

void frmDatosImpreso_B4_Propio::completarEjercicio(QGridLayout* rejilla)
{
    QWidget* marco = rejilla->parentWidget();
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

QStringList frmDatosImpreso_B4_Propio::camposComprobados() const
{
    return {u"txt_CodPerceptor"_s,      u"txt_Perceptor"_s,       u"txt_CodPagador"_s, u"txt_Pagador"_s,
            u"txt_Ejercicio"_s,         u"txt_Rendimientos"_s,    u"txt_Retencion"_s,  u"txt_ImporteIntegro"_s,
            u"msk_FechaPresentacion"_s, u"txt_NumJustificante"_s, u"txt_Lugar"_s,      u"txt_Fecha"_s};
}

void frmDatosImpreso_B4_Propio::img_Buscar_Click(int indice)
{
    procedimiento::cerrarVentana(frmBuscarSeleccionar::abierta(this));
    if (indice == 0) {
        frmSeleccionarTipoPerceptor::mostrar(
            this, [this](const QString& tipo) { m_tipoPendiente = tipo; }, receptorPersona(0));
        return;
    }
    // A payer created from this pick list is stored, not handed back.
    frmBuscarSeleccionar::abrir(this,
                                {u"ARQUITECTOS"_s, u"SELECCIONAR_EN_IMPRESO_B4_PROPIO"_s, u"Buscar arquitecto"_s,
                                 u"FRMDATOSIMPRESOB4_PROPIO_PAGADOR"_s, 0, receptorPersona(1).sinAltas()});
}

void frmDatosImpreso_B4_Propio::img_Borrar_Click(int indice)
{
    ventanaCertificadoB4::img_Borrar_Click(indice);
    if (indice == 0)
        txt_TipoPerceptor->clear();
}

void frmDatosImpreso_B4_Propio::tomarTipoPendiente()
{
    if (m_tipoPendiente.isEmpty() || txt_CodPerceptor->text().trimmed().isEmpty())
        return;
    txt_TipoPerceptor->setText(m_tipoPendiente);
}

bool frmDatosImpreso_B4_Propio::eventFilter(QObject* vigilado, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (auto* caja = qobject_cast<QLineEdit*>(vigilado))
            importeLostFocus(caja);
    }
    return ventanaCertificadoB4::eventFilter(vigilado, evento);
}

void frmDatosImpreso_B4_Propio::importeLostFocus(QLineEdit* caja)
{
    procedimiento::ejecutar(Formulario, caja->objectName() + u"_LostFocus"_s, [this, caja] {
        if (caja == txt_ImporteIntegro) {
            const QString recortado = caja->text().trimmed();
            if (recortado.startsWith(u','))
                caja->setText(u'0' + recortado);
            else if (recortado.startsWith(u"-,"_s))
                caja->setText(u"-0,"_s + recortado.mid(2));
        }
        caja->setText(dosDecimales(caja->text()));
        if (caja != txt_ImporteIntegro)
            calcularImporteIntegro();
    });
}

void frmDatosImpreso_B4_Propio::calcularImporteIntegro()
{
    const std::optional<double> rendimientos = formatoNumeros::leer(txt_Rendimientos->text());
    const std::optional<double> retencion = formatoNumeros::leer(txt_Retencion->text());
    if (rendimientos && retencion)
        txt_ImporteIntegro->setText(formatoNumeros::formatear(*rendimientos - *retencion, 2).remove(u'.'));
}

bool frmDatosImpreso_B4_Propio::comprobarImportes()
{
    for (QLineEdit* caja : {txt_Rendimientos, txt_Retencion, txt_ImporteIntegro}) {
        if (!estaVacia(caja) && !formatoNumeros::leer(caja->text()))
            return rechazar(u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s, caja);
    }
    return true;
}

void frmDatosImpreso_B4_Propio::cargarPropios(const datosB4::CertificadoGuardado& guardado)
{
    txt_TipoPerceptor->setText(guardado.tipoPerceptor);
    txt_Rendimientos->setText(guardado.rendimientos);
    txt_Retencion->setText(guardado.retencion);
    txt_ImporteIntegro->setText(guardado.importeIntegro);
}

datosB4::CertificadoB4 frmDatosImpreso_B4_Propio::certificadoPropio() const
{
    datosB4::CertificadoB4 datos = certificado();
    datos.tipoPerceptor = txt_TipoPerceptor->text();
    datos.rendimientos = txt_Rendimientos->text();
    datos.retencion = txt_Retencion->text();
    datos.importeIntegro = txt_ImporteIntegro->text();
    return datos;
}

bool frmDatosImpreso_B4_Propio::guardarDatosHistorico(platform::db::Connection& conexion)
{
    const datosB4::Resultado resultado = datosB4::guardarPropio(
        conexion, certificadoPropio(), esAlta() ? datosB4::Destino::nuevo() : datosB4::Destino::guardado(Clave));
    if (resultado.hallado)
        avisarAusencias(resultado.ausencias);
    return resultado.hallado;
}

void frmDatosImpreso_B4_Propio::guardarDatosTemporal(platform::db::Connection& conexion)
{
    avisarAusencias(datosB4::guardarPropio(conexion, certificadoPropio(), datosB4::Destino::impresion()).ausencias);
}
