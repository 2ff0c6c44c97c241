#pragma once

#include "base/modFunciones.h"
#include "base/ventanaEditor.h"
#include "impresos/a2/integracion.h"
#include "impresos/a3/integracion.h"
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
#include "shell/frmMenu.h"
#include "tests/lists/fixturaListas.h"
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

// The rows the maintenance list needs beyond the shared fixture: stored impresos of every kind,
// the rows that belong to a project, a fee invoice and a site-direction notice, and two clients
// sharing one representative.
const char* const Datos = R"SQL(
INSERT INTO datosA2 (Clave, PRYNOM, LUGAR, FECHA) VALUES
 (1, 'Vivienda unifamiliar', 'Ávila', '05/03/2004'), (2, 'Local', 'León', '09/01/2013');
INSERT INTO datosA3 (Clave, PRYNOM, LUGAR, FECHA) VALUES (1, 'Nave 50% industrial', 'Burgos', '10/10/2010');
INSERT INTO datosA4A5 (Clave, PRYNOM, TIPODOC, FECHAVIS, LUGARA4, FECHAA4, LUGARA5, FECHAA5) VALUES
 (1, 'Local', 'A4', '01/01/2012', 'León', '02/02/2012', NULL, NULL),
 (2, 'Local', 'A5', NULL, NULL, NULL, 'León', '03/03/2012');
INSERT INTO datosCOORDINADOR_SEGURIDAD_Y_SALUD (Clave, PRYNOM, FECHAVIS, LUGAR, FECHA) VALUES
 (1, 'Local', '01/01/2012', 'León', '04/04/2012');
INSERT INTO datosB1B3B4 (Clave, PRYNOM, NUMFAC, ARQNOM, FECHA) VALUES
 (1, 'Vivienda unifamiliar', 'F-1', 'José MUÑOZ García', '05/03/2004'), (2, 'Local', 'F-2', 'ana o''neill', '06/06/2012');
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES
 (1, 'Proyecto', 100), (1, 'Dirección', 50), (2, 'Proyecto', 70);
INSERT INTO datosFinObra (Clave, PRYNOM, FECHA) VALUES (1, 'Local', '07/07/2013');
INSERT INTO datosCERTIFICADO (Clave, NomArq, Fecha) VALUES (1, 'José MUÑOZ García', '08/08/2013');
INSERT INTO datosCOMUNICADO_DIRECCION_Y_COORDINADOR (Clave, PRYNOM, LUGAR, FECHA) VALUES
 (1, 'Local', 'León', '09/09/2013'), (2, 'Vivienda unifamiliar', 'Ávila', '10/10/2013');
INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (1, 1), (2, 2);
INSERT INTO DirectoresDeEjecucion_Impreso (Id_Impreso, Codigo_DirectorEjec) VALUES (1, 6), (2, 7);
INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor) VALUES (1, 1, 'AR'), (2, 6, 'AT');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol) VALUES (1, 1, '123'), (1, 2, '12'), (2, 1, '123');
INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (1, 1), (2, 1);
INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (1, 6), (2, 7);
INSERT INTO Constructores_Proyecto (PryCod, Codigo_Cons) VALUES (1, 8), (2, 9);
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (2, 'Marta', 'Sanz');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, esR) VALUES (5, 'Uno', 'Compartido', 2), (6, 'Dos', 'Compartido', 2);
)SQL";

// A record or impreso window of another part of the program, as the lists see it: it receives
// the contract and may refuse to close.
class Sustituto : public QWidget, public VentanaEditor
{
public:
    void iniciar(const ContratoEditor& recibido) override
    {
        contrato = recibido;
        ++inicios;
    }

    ContratoEditor contrato;
    int inicios = 0;
    bool rechazarCierre = false;

protected:
    void closeEvent(QCloseEvent* evento) override { evento->setAccepted(!rechazarCierre); }
};

inline void registrarSustitutos()
{
    for (const char* nombre :
         {"frmProyecto", "frmDatosImpreso_A1", "frmDatosImpreso_B2", "frmDatosImpreso_A3", "frmDatosImpreso_A4",
          "frmDatosImpreso_A5", "frmDatosImpreso_CSS", "frmDatosImpreso_B1_B3_B4", "frmDatosImpreso_B4",
          "frmDatosImpreso_B4_Propio", "frmDatosImpreso_CertificadoFinObra", "frmDatosImpreso_Certificado",
          "frmDatosImpreso_ComunicadoDireccionCoordinador"})
        registroVentanas::registrar(QString::fromLatin1(nombre), [] { return std::make_unique<Sustituto>(); });
}

inline QStringList clavesDe(const frmBuscar* lista)
{
    QStringList claves;
    for (int i = 0; i < lista->modelo().numeroFilas(); ++i)
        claves.append(lista->modelo().fila(i).clave);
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
    void eliminarRechazado();
    void eliminarLoYaBorrado();
    void busquedaDentroDeUnaTransaccionDeGuardado();
    void verListado();
    void exportarExcel();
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
    frmBuscar* abrirLista(const QString& accion);
    frmBuscar* listaAbierta() const;
    void elegirFila(frmBuscar* lista, const QString& clave);
    int escalar(const QString& sql) const;
    void escribirIni(const QByteArray& contenido) const;

    std::unique_ptr<FixturaListas> m_fixtura;
    std::unique_ptr<frmMenu> m_menu;
    std::unique_ptr<testsupport::ScopedDialogs> m_dialogos;
};
