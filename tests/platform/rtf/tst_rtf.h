/*
 * Declares one test class whose private slots Qt Test finds through the meta-object and runs in
 * the order they stand here. A slot ending in _data is not a test: it runs just before its
 * namesake and fills the table of rows that the namesake then fetches, one row a call. The class
 * has no data members, so no test can leave state in the object for a later one. Its definitions
 * are spread over several .cpp files, and each slot needs exactly one.
 */
#pragma once

#include <QObject>

// Reading RTF into a document and writing it back: round trips, what word processors write, and
// damaged or hostile input.
class TestRtf : public QObject
{
    Q_OBJECT

private slots:
    // The two names must match exactly but for the suffix. If they drift apart, Qt Test runs the
    // test once with no table, and a QFETCH in it fails for want of data.
    void detectsRtf_data();
    void detectsRtf();
    void roundTrip_data();
    void roundTrip();
    void paragraphsSurviveRoundTrip_data();
    void paragraphsSurviveRoundTrip();
    void writerEscapesText_data();
    void writerEscapesText();
    // With no _data partner, this runs once and has no row to fetch.
    void writerOutputIsAscii();
    void writtenBulletsReadFromEitherForm_data();
    void writtenBulletsReadFromEitherForm();
    void readsText_data();
    void readsText();
    void readsCharacterFormats_data();
    void readsCharacterFormats();
    void readsParagraphFormats_data();
    void readsParagraphFormats();
    void spacingWrittenAsRead_data();
    void spacingWrittenAsRead();
    void layoutWordsWrittenAsRead_data();
    void layoutWordsWrittenAsRead();
    void readsBullets_data();
    void readsBullets();
    void loadingIsNotAnEditToUndo_data();
    void loadingIsNotAnEditToUndo();
    void noDocumentToReadInto();
    void corpusText_data();
    void corpusText();
    void corpusCharacterFormats_data();
    void corpusCharacterFormats();
    void corpusParagraphFormats_data();
    void corpusParagraphFormats();
    void corpusLists();
    void listLabels_data();
    void listLabels();
    void listsWrittenBackAsRead();
    void listsStartingElsewhere_data();
    void listsStartingElsewhere();
    void printableCopyWritesOwnLabels();
    void longListsNumberedThroughout_data();
    void longListsNumberedThroughout();
    void bulletSigns_data();
    void bulletSigns();
    void oldStyleOutlineLabels_data();
    void oldStyleOutlineLabels();
    void numberingWrittenAsRead_data();
    void numberingWrittenAsRead();
    void numberingLossNamed_data();
    void numberingLossNamed();
    void listIndentsByTheirWordsOrder_data();
    void listIndentsByTheirWordsOrder();
    void listIndentsEditedWrittenAsShown_data();
    void listIndentsEditedWrittenAsShown();
    void sectionNumbering_data();
    void sectionNumbering();
    void sectionNumberingFollowsEdits_data();
    void sectionNumberingFollowsEdits();
    void contentsEntriesKeepTheirFormat_data();
    void contentsEntriesKeepTheirFormat();
    void paragraphWordsCountedWhereTheyApply_data();
    void paragraphWordsCountedWhereTheyApply();
    void corpusRewriteIsStable_data();
    void corpusRewriteIsStable();
    void damagedInput_data();
    void damagedInput();
    void fuzzTruncatedAndMutated_data();
    void fuzzTruncatedAndMutated();
    void keepsWhatIsNotShown_data();
    void keepsWhatIsNotShown();
    void bookmarksShrinkToWhatRemains_data();
    void bookmarksShrinkToWhatRemains();
    void keptGroupsFollowTheirFontsAndColours();
    void keptFontTableAtTheLastNumber();
    void pageSetup_data();
    void pageSetup();
    void ownDocumentsUnchanged();
    void numberedListsRoundTrip();
    void picturesShown_data();
    void picturesShown();
    void manyPicturesShownEachAsItsOwn();
    void binaryPicturesKept();
    void officeDocumentSurvivesRewrite();
    void floatingPicturesShownAndKept();
    void pictureNotShownIsKeptAndWarned_data();
    void pictureNotShownIsKeptAndWarned();
    void floatingPicturesPlaced_data();
    void floatingPicturesPlaced();
    void floatingPicturesFollowEdits_data();
    void floatingPicturesFollowEdits();
    void ownLabelsDrawnWhereShown_data();
    void ownLabelsDrawnWhereShown();
    void blocksShownOfALongTable_data();
    void blocksShownOfALongTable();
    void emptyParagraphsKept();
    void tablesRoundTrip_data();
    void tablesRoundTrip();
    void shapeFieldAloneInCell_data();
    void shapeFieldAloneInCell();
    void tableBeginningTheDocument();
    void editorTablesWrittenAsRtfTables();
    void corpusTablesSurviveRewrite_data();
    void corpusTablesSurviveRewrite();
    void tooManyTableCells();
    // Each piece in the written column must occur exactly once in the output, after the one before
    // it. Pieces break off after "{\\fldrslt " so that formatting words may stand between it and
    // the result. Closing braces tie a result to its fields: "4}}}}" closes the inner result, the
    // inner field, the outer result and the outer field. An empty result leaves two spaces in the
    // expected text, those on either side of the field.
    void fieldsStayFields_data();
    // The first output may differ from the input, but reading it and writing again must give the
    // same bytes. Counting "{\\field" against the body catches a nested field that is lost or
    // doubled: a field within an instruction needs two. The pieces are checked in a helper, whose
    // failed check by default returns from the helper alone, so the later comparisons still run
    // and report.
    void fieldsStayFields();
    // Positions come from the text taken before the edit. That holds for the deletion because "3
    // de" starts at 4, before the insertion at 9; only the end needs the edited length, 4 + 13 =
    // 17. The spaces on both sides of the field stay, hence two after "Hoy". Looking for DATE as
    // well as "field" shows that the instruction goes along with the result.
    void fieldResultEdited();
    // Sizes in RTF are half points, so \\fs22 is expected as 11, while \\plain alone gives 12.
    // Style 2 states no size and gets 11 from style 0; style 1 states \\fs28 itself, which counts
    // only once the text repeats it. Styles 3 and 4 are based on each other: the search from 3
    // must take \\fs18 from 4, giving 9, and then stop instead of going round.
    void styleSheetApplied_data();
    // Only the look is compared, before and after a rewrite, so the writer is free in how it
    // states it.
    void styleSheetApplied();
    // The first read must report more than twice, since the second is stopped by the third call:
    // its callback answers true, true, false. A wrong total also returns false and so fails the
    // first read. The second read goes into the document already filled, so an empty result shows
    // the earlier paragraphs are gone too. Bookmarks are not visible text, so the written bytes
    // and changesOnSave are checked for leftovers that isEmpty would miss.
    void readingReportsProgressAndStops();
    // The two flags are independent, and a tracked insertion counts as much as a deletion. Hidden
    // text inside a header group must not raise the flag.
    void unshownContentNamed_data();
    // The second read is plain text without any RTF, which must succeed and replace the flags
    // instead of adding to them: a row that began with trackedChanges true has to end with none
    // set.
    void unshownContentNamed();

    // Words of runs and paragraphs: shown where the editor can, kept with their text where not.
    void wordsWrittenBackWithTheirText_data();
    void wordsWrittenBackWithTheirText();
    void effectsShown_data();
    void effectsShown();
    void tabStopsShown_data();
    void tabStopsShown();
    void editedEffectsFollowTheEdit();
    void hiddenTextAndRevisionsKept();
    void hiddenFieldResultWrittenOnce();
    void corpusConstructsKept_data();
    void corpusConstructsKept();
    void corpusTabStopsAndShadingShown();
    void keptWordsBounded();
    void constructsKeptAsOften_data();
    void constructsKeptAsOften();
    void sectionsShown();
    void sectionBreakEdited();
    void pageWordsAmongSectionWords();
    void tableHeaderRows_data();
    void tableHeaderRows();
    void noteMarksShown_data();
    void noteMarksShown();
    void groupsAfterNoteMarkWhereRead_data();
    void groupsAfterNoteMarkWhereRead();
    void ownNoteMarksKeepTheirNotes_data();
    void ownNoteMarksKeepTheirNotes();
    void nestedTablesShown();
    void tablePaddingsGoBackAsRead_data();
    void tablePaddingsGoBackAsRead();
    void rowDefinitionsGoBackAsRead_data();
    void rowDefinitionsGoBackAsRead();

    // Words the reader does not know, hidden paragraph marks, character styles and style tab stops.
    void unknownWordsKeptWithTheirText_data();
    void unknownWordsKeptWithTheirText();
    void keptWordsEndWithTheirText_data();
    void keptWordsEndWithTheirText();
    void lineIndentsFollowTheEdit_data();
    void lineIndentsFollowTheEdit();
    void hiddenParagraphMarkKept_data();
    void hiddenParagraphMarkKept();
    void characterStyleWrittenBack();
    void styleTabStopsShown_data();
    void styleTabStopsShown();
    void officeWordsKeptInEachParagraph_data();
    void officeWordsKeptInEachParagraph();
    void unknownWordsBounded();
    void unknownWordWrittenOnce_data();
    void unknownWordWrittenOnce();
    void unknownWordBeforeManyParagraphs();
    void widowControlWrittenAsRead_data();
    void widowControlWrittenAsRead();
    void hiddenParagraphMarkAfterASplit();
    void formatsHoldNoFormats_data();
    void formatsHoldNoFormats();

    // What a save would lose, found by counting; breaks, kept groups' fonts, check boxes, direction.
    void lostOnSaveCounted_data();
    void lostOnSaveCounted();
    void saveChangesFound_data();
    void saveChangesFound();
    void saveChangesOfTheDocumentAsRead_data();
    void saveChangesOfTheDocumentAsRead();
    void writingToldItsProgress();
    void longTableAsksToGoOnByRows();
    void longTableLaidOutByRows_data();
    void longTableLaidOutByRows();
    void warningNamesAFewWords_data();
    void warningNamesAFewWords();
    void corpusLosesNothingOnSave_data();
    void corpusLosesNothingOnSave();
    void breaksStayInPlace_data();
    void breaksStayInPlace();
    void breakWrittenOnceAfterASplit();
    void keptGroupsTakeTheirRunsFont_data();
    void keptGroupsTakeTheirRunsFont();
    void formFieldsShown_data();
    void formFieldsShown();
    void fontNamedOnlyKeepsItsNumber();
    void corpusLevelsAndKeepingShown_data();
    void corpusLevelsAndKeepingShown();
    void directionAndStretchShown();
    void tableLeftOfTheMargin();

    // Pictures the text wraps round, and damaged shapes.
    void wrappedPictureFloats_data();
    void wrappedPictureFloats();
    void wrappedPictureEdited_data();
    void wrappedPictureEdited();
    void wrappedPictureInCellAndPrint();
    void wrappedPictureAtPageEnd();
    void wrappedPictureInPrint();
    void twoWrappedPicturesInOneParagraph();
    void corpusWrappedPictures_data();
    void corpusWrappedPictures();
    void damagedShapesRewriteStably_data();
    void damagedShapesRewriteStably();
    void drawingsKeptWhole_data();
    void drawingsKeptWhole();

    // tst_rtf_rewriting.cpp: what a save writes of a document barely changed
    void runWordsStatedOncePerParagraph_data();
    void runWordsStatedOncePerParagraph();
    void textInTheFontsCodePage_data();
    void textInTheFontsCodePage();
    void rowsInsideCellsWrittenAsRead();
    void textTypedBesideAPictureTakesItsFont();
    void unchangedSaveKeepsItsSize_data();
    void unchangedSaveKeepsItsSize();
    void writtenInSteps_data();
    void writtenInSteps();
    void writingStepsSeeAnEdit();
    void joinedParagraphsApartInParts();

    // tst_rtf_stylechains.cpp: text that follows its styles after a save
    void characterStyleRunsFollowTheirStyle_data();
    void characterStyleRunsFollowTheirStyle();
    void wordsBesideTheParagraphStyle_data();
    void wordsBesideTheParagraphStyle();
    void paragraphStylesAsPrinted_data();
    void paragraphStylesAsPrinted();
    void corpusStylesFollowed_data();
    void corpusStylesFollowed();

    // tst_rtf_plainstyles.cpp: the size of a character style's text after \plain
    void characterStyleSizeAfterPlain_data();
    void characterStyleSizeAfterPlain();

    // tst_rtf_rowends.cpp: the paragraph of a row's end mark, and the end of a document's last table
    void rowEndWordsGoBack_data();
    void rowEndWordsGoBack();
    void rowEndWordsOfAnEditedRow();
    void rowEndWordsLossNamed_data();
    void rowEndWordsLossNamed();
    void lastTableEndsTheDocument_data();
    void lastTableEndsTheDocument();
    void textTypedAfterTheLastTable();
    // tst_rtf_fonttable.cpp: the font table as read, fonts added, runs in other character sets
    void fontEntriesWrittenAsRead_data();
    void fontEntriesWrittenAsRead();
    void fontAddedByTheEditor();
    void runInAFontOfAnotherCharacterSet_data();
    void runInAFontOfAnotherCharacterSet();
    void fontTableLossNamed_data();
    void fontTableLossNamed();
    void fontDefinedTwiceWarned();
    // tst_rtf_shortrows.cpp: rows with fewer or more cells than others or than their edges
    void shortRowsWrittenAsRead_data();
    void shortRowsWrittenAsRead();
    void shortRowsInsideACell();
    void mergedAcrossWrittenWithEveryCell_data();
    void mergedAcrossWrittenWithEveryCell();
    void cellsNotInFileShown_data();
    void cellsNotInFileShown();
    void typedIntoACellNotInFile_data();
    void typedIntoACellNotInFile();
    void rowAddedBelowAShortRow();
    // tst_rtf_wordlessruns.cpp: the words of runs holding no text, pictures' and comments' marks
    void pictureRunWordsGoBack_data();
    void pictureRunWordsGoBack();
    void textTypedBesidePictureRunWords();
    void commentMarkKeepsItsWords_data();
    void commentMarkKeepsItsWords();
    // tst_rtf_damagedfields.cpp: fields whose groups are cut short or state words of their own
    void damagedFieldReadsBackAsShown_data();
    void damagedFieldReadsBackAsShown();
};
