#pragma once

#include "base/ficheroIni.h"
#include "base/preparacionVentanas.h"
#include "base/registros.h"
#include "base/ventanaEditor.h"
#include "impresos/a2/integracion.h"
#include "impresos/a3/integracion.h"
#include "impresos/common/integracion.h"
#include "informes/frmVisorCrystal.h"
#include "informes/modInformes.h"
#include "informes/plantillasExcel.h"
#include "lists/barraEstadoLista.h"
#include "lists/controlesLista.h"
#include "lists/frmAyudaLista.h"
#include "lists/frmBuscar.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "people/integracion.h"
#include "platform/db/connection.h"
#include "platform/report/pagemodel.h"
#include "platform/report/report.h"
#include "projects/propietarioProyectos.h"
#include "settings/datosConfiguracion.h"
#include "shell/frmMenu.h"
#include "tests/lists/ayudasListas.h"
#include "tests/support/clavesLista.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/textopdf.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <memory>

#include <zip.h>

using platform::ui::Button;
using platform::ui::Icon;
using testsupport::pulsarTeclas;

namespace pruebasBuscar {

// A record or impreso window of another part of the program, as the lists see it: it receives
// the contract and may refuse to close.
class Sustituto : public QWidget, public VentanaEditor, public VentanaVariasImpresiones
{
public:
    void iniciar(Sesion&, const ContratoEditor& recibido) override
    {
        contrato = recibido;
        ++inicios;
    }
    // Told after the contract, as the window loads before it learns its print; told before, it
    // holds no print, which no case expects.
    void elegirImpresion(TipoImpreso tipo) override { impresion = inicios > 0 ? tipo : TipoImpreso::Ninguno; }
    TipoImpreso tipoImpreso() const override { return impresion.value_or(TipoImpreso::Ninguno); }

    ContratoEditor contrato;
    int inicios = 0;
    // None until the list tells the window its print.
    std::optional<TipoImpreso> impresion;
    bool rechazarCierre = false;

protected:
    void closeEvent(QCloseEvent* evento) override { evento->setAccepted(!rechazarCierre); }
};

inline void registrarSustitutos(RegistroVentanas& ventanas)
{
    for (const char* nombre :
         {"frmProyecto", "frmDatosImpreso_A1", "frmDatosImpreso_B2", "frmDatosImpreso_A3", "frmDatosImpreso_A4",
          "frmDatosImpreso_A5", "frmDatosImpreso_CSS", "frmDatosImpreso_B1_B3_B4", "frmDatosImpreso_B4",
          "frmDatosImpreso_B4_Propio", "frmDatosImpreso_CertificadoFinObra", "frmDatosImpreso_Certificado",
          "frmDatosImpreso_ComunicadoDireccionCoordinador"})
        ventanas.registrar(QString::fromLatin1(nombre), [] { return std::make_unique<Sustituto>(); });
}

inline QStringList clavesDe(const frmBuscar* lista)
{
    QStringList claves;
    for (int i = 0; i < lista->modelo().numeroFilas(); ++i)
        claves.append(testsupport::claveDe(lista->modelo().fila(i)));
    return claves;
}

inline QStringList columnaDe(const frmBuscar* lista, int columna)
{
    QStringList textos;
    for (int i = 0; i < lista->modelo().numeroFilas(); ++i)
        textos.append(lista->modelo().fila(i).texto(columna));
    return textos;
}

// Pixels of a picture clearly coloured (one channel well above the others), as a red band is.
inline int pixelesDeColor(const QImage& imagen)
{
    int cuenta = 0;
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor color = imagen.pixelColor(x, y);
            if (color.alpha() > 128 && color.red() - std::max(color.green(), color.blue()) > 80)
                ++cuenta;
        }
    }
    return cuenta;
}

inline bool botonHabilitado(const frmBuscar* lista, int boton)
{
    return lista->tlb_BotoneraExportar->actions().at(boton - 1)->isEnabled();
}

// The first sheet of a workbook as XML text (the spreadsheet writes its texts inline).
inline QString hojaDelLibro(const QString& ruta)
{
    int codigo = 0;
    zip_t* libro = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &codigo);
    if (!libro)
        return {};
    QByteArray contenido;
    if (zip_file_t* hoja = zip_fopen(libro, "xl/worksheets/sheet1.xml", 0)) {
        char bloque[8192];
        zip_int64_t leidos = 0;
        while ((leidos = zip_fread(hoja, bloque, sizeof bloque)) > 0)
            contenido.append(bloque, qsizetype(leidos));
        zip_fclose(hoja);
    }
    zip_discard(libro);
    return QString::fromUtf8(contenido);
}

} // namespace pruebasBuscar

// The maintenance list driven through the real main window: every menu entry opens its list, and
// the list searches, sorts, opens record and impreso windows, deletes, prints, exports, prints
// blank impresos and refreshes.
// TestBuscar's slots are defined by theme in tst_buscar.cpp, tst_buscar_eliminar.cpp, tst_buscar_salidas.cpp and
// tst_buscar_ventanas.cpp.
class TestBuscar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void abrirDesdeElMenu_data();
    void abrirDesdeElMenu();
    void listaVaciaAlAbrir();
    void dibujoPdfDistingueHabilitado();
    void columnasMuestranCabeceraYValor_data();
    void columnasMuestranCabeceraYValor();
    void abrirOtraListaCierraLaAnterior();
    void busquedaPorCampo_data();
    void busquedaPorCampo();
    void busquedaSinValorYSinResultados();
    void teclasDelValor_data();
    void teclasDelValor();
    void mascaraDeFechaAlSalirDelCampo();
    void ordenarPorColumna();
    void abrirRegistroExistente_data();
    void abrirRegistroExistente();
    void dobleClicAbreLaFila();
    void abrirVentanasPorContrato_data();
    void abrirVentanasPorContrato();
    void nuevoCierraLaLista();
    void ventanaQueNoSeCierraNoRecibeOtraClave();
    void ventanaSinRegistrarNoAbreNada();
    void operacionSinFilas();
    void eliminar_data();
    void eliminar();
    void eliminarEnUso_data();
    void eliminarEnUso();
    void eliminarRechazado();
    void eliminarLoYaBorrado();
    void busquedaDentroDeUnaTransaccionDeGuardado();
    void verListado();
    void exportarExcel();
    void exportarExcelConPlantillaInservible_data();
    void exportarExcelConPlantillaInservible();
    void exportarPdf_data();
    void exportarPdf();
    void impresoEnBlanco();
    void impresoEnBlancoComunicado();
    void impresoEnBlancoFallidoNoVaciaNada();
    void impresoEnBlancoA3();
    void refrescoAlActivarse();
    void guardarUnaPersonaMarcaLaLista();
    void ayuda();

private:
    // The maintenance list the menu entry accion opens, or nullptr.
    frmBuscar* abrirLista(const QString& accion);
    void elegirFila(frmBuscar* lista, const QString& clave);
    int escalar(const QString& sql) const;
    // Runs statements separated by "; " on the test's database.
    void ejecutarGuion(const QString& guion) const;
    void escribirIni(const QByteArray& contenido) const;

    std::unique_ptr<testsupport::EntornoPrograma> m_entorno;
    std::unique_ptr<testsupport::ScopedDialogs> m_dialogos;
};
