/* Ids of the Qt host's test resources (qt_test.rc), shared by the script
   and the tests. */
#ifndef ORV_QT_TEST_IDS_H
#define ORV_QT_TEST_IDS_H

/* Images named by number. */
#define IDCUR_TEST 200

/* Dialog ALLCONTROLS. */
#define IDC_NAME_LABEL 101
#define IDC_NAME 102
#define IDC_PASSWORD 103
#define IDC_UPPER 104
#define IDC_READ_ONLY 105
#define IDC_CENTRED 106
#define IDC_RIGHT 107
#define IDC_BLACK_FRAME 108
#define IDC_GRAY_RECT 109
#define IDC_WHITE_FRAME 110
#define IDC_TEST_ICON 111
#define IDC_LISTS_GROUP 112
#define IDC_ICON_BUTTON 113 /* hidden, under the icon */
#define IDC_SORTED_LIST 120
#define IDC_TAB_LIST 121
#define IDC_DROP_DOWN 130
#define IDC_DROP_LIST 131
#define IDC_SIMPLE_COMBO 132
#define IDC_APPLY 140
#define IDC_DISABLED 141
#define IDC_MULTILINE 150
#define IDC_SHORT_EDIT 151

/* Dialog PAINTED. */
#define IDC_PAINT_PLACE 10 /* a hidden frame that marks a place */

/* Dialog SMALL. */
#define IDC_SMALL_EDIT 10
#define IDC_GO 11
#define IDC_FINISH 12 /* a second default button, shown instead of OK */

/* Dialog BITMAPS. */
#define IDC_PICTURE 10
#define IDC_NO_PICTURE 11

/* Commands of TESTKEYS. */
#define IDM_F1 900
#define IDM_SHIFT_F5 901

/* String table. */
#define IDS_TITLE 1

#endif
