#pragma once

#include "tests/contracts/ayudasContratos.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;
class frmEditorRTF;

namespace testsupport {
class ScriptedDialogService;
}

// The editor driven as its user drives it, over several files: opening, saving and the command line
// (tst_editor.cpp), finding and replacing, formatting, its menus, and documents from other programs and printing.
class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void abrirDesdeMenu();
    void tamanoAlAbrir_data();
    void tamanoAlAbrir();
    void rutaLineaComandos_data();
    void rutaLineaComandos();
    void lineaComandos();
    void guardarYLeer();
    void preguntaAlCerrar_data();
    void preguntaAlCerrar();
    void guardarEnDiscoLleno();
    void nuevoConCambios_data();
    void nuevoConCambios();
    void salirDelPrograma_data();
    void salirDelPrograma();
    void abrir();
    void plantillasIncluidas_data();
    void plantillasIncluidas();
    void guardarComo();
    void soltarFichero_data();
    void soltarFichero();
    void buscar_data();
    void buscar();
    void buscarTextoEditado();
    void palabraNuevaDesdeElCursor();
    void quitarVinetasDevuelveSangria();
    void familiasDeLetraUnaVez();
    void cuadroDeFuenteNombraLaDelDocumento_data();
    void cuadroDeFuenteNombraLaDelDocumento();
    void ficheroDeLineaComandosQueFalta();
    void documentoDeOtraCopia_data();
    void documentoDeOtraCopia();
    void otraCopiaSinProgramaQueLaReciba();
    void documentoQueNoSeAbre_data();
    void documentoQueNoSeAbre();
    void comprobacionEnSegundoPlano();
    void entradasDuranteLaEspera_data();
    void entradasDuranteLaEspera();
    void documentoDeOtraCopiaDuranteLaEscritura();
    void comprobacionAbandonada();
    void otroDocumentoTrasUnoGrande();
    void escrituraSinCongelar_data();
    void escrituraSinCongelar();
    void primerGuardadoSinCambios_data();
    void primerGuardadoSinCambios();
    void reemplazar_data();
    void reemplazar();
    void reemplazoTomaFormatoDelPrincipio();
    void teclaIntro();
    void cerrarEditorCierraDialogos();
    void indicadorLinea();
    void indicadorLineaDocumentoLargo();
    void marcasDeFormato();
    void menusYBotones_data();
    void menusYBotones();
    void atajosEnDocumento();
    void cortarCopiarPegar();
    void combosSiguenSeleccion();
    void dialogoFuente();
    void colorDeFuente();
    void imprimir();
    void imprimirConLaPaginaDelDocumento();
    void documentoDeOficina_data();
    void documentoDeOficina();
    void listaQueEmpiezaEnOtroNumero();
    void imagenFlotanteEnSuSitio();
    void dibujoAlFinalDeDocumentoLargo();
    void documentoConSeccionesNotasYTablas();
    void tecleoTrasMarcaDeNotaYCampo();
    void documentoConFormulariosYCuadros();
    void rellenarCampoDeFormulario_data();
    void rellenarCampoDeFormulario();
    void tecleoEnInsercionAjena();
    void borrarParteDeMarcador();
    void estiloDeParrafoComoSeImprime();
    void avisoAntesDeCambiarElArchivo_data();
    void avisoAntesDeCambiarElArchivo();
    void tablaEditableSeGuardaSinAviso();
    void avisoEnCadaEntrada_data();
    void avisoEnCadaEntrada();
    void avisoDelArchivoComoSeLeyo_data();
    void avisoDelArchivoComoSeLeyo();
    void nombresRaros_data();
    void nombresRaros();
    void buscarYReemplazarEnCeldas();
    void aperturaLargaSeCancela();
    void cortesDeLinea_data();
    void cortesDeLinea();
    void cierreDuranteElGuardado_data();
    void cierreDuranteElGuardado();
    void salidaDuranteElGuardado_data();
    void salidaDuranteElGuardado();
    void entregaYCierreDuranteElGuardado_data();
    void entregaYCierreDuranteElGuardado();

private:
    frmEditorRTF* abrirEditor();
    // Copies the corpus document archivo into the documents folder and opens it in the editor
    // through "Abrir"; nullptr when it could not be copied, the editor did not open or the dialogs
    // were not the expected ones.
    frmEditorRTF* abrirDelCorpus(testsupport::ScriptedDialogService& dialogos, const QString& archivo);
    // Writes contenido as archivo into the documents folder and opens it in the editor through "Abrir".
    frmEditorRTF* abrirDocumento(testsupport::ScriptedDialogService& dialogos, const QString& archivo,
                                 const QByteArray& contenido);
    // Opens a contract of some megabytes, types into it and saves it under the name copia ("Guardar
    // como"): the editor, while the document is being written; nullptr when that did not happen.
    frmEditorRTF* guardarContratoComo(testsupport::ScriptedDialogService& dialogos, const QString& copia);
    // Closes the open editor without its closing check.
    void descartarEditor();
    // Writes texto into the document as typed, leaving it changed.
    void escribir(frmEditorRTF* editor, const QString& texto);
    // Opens the find (or replace) dialog of the editor.
    QWidget* dialogoBusqueda(frmEditorRTF* editor, bool reemplazar);
    // Opens ruta in the editor by entrada: "abrir" (the menu's open dialog, in an editor opened
    // for it), "lineaComandos", "otraCopia" (a second start of the program, with no editor open
    // before) or "soltar" (dropped on the document). mensaje, when given, is the box expected on
    // the way. Returns once the editor has dealt with the file.
    void abrirPor(testsupport::ScriptedDialogService& dialogos, const QString& entrada, const QString& ruta,
                  const QString& mensaje = {});

    std::unique_ptr<testsupport::EntornoPrograma> m_entorno;
};
