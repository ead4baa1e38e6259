/* Resource ids of the setup wizard (orvsetup), shared by its resource script
   and its code. Only #define lines of numbers or of names defined above them,
   so that the resource reader and a C or C++ compiler read the same values.
   IDOK (1, the Next button) and IDCANCEL (2) are the system's. Each page owns
   one hundred ids, 5000 to 5899; a page shows the ids from its FIRST to its
   LAST that the template holds. */
#ifndef ORV_ORVSETUP_IDS_H
#define ORV_ORVSETUP_IDS_H

/* Dialog CONFIG: the frame around the pages. */
#define IDC_LOGO_FRAME 500   /* the logo is painted into it */
#define IDC_SEPARATOR 505    /* hidden; marks where the raised line is painted */
#define IDC_HELP_BOX 1006    /* explains the page or the focused field */
#define IDC_PAGE_TITLE 1007
#define IDC_BACK 4001
#define IDC_FINISH 4004      /* in the place of Next on the Done page */

/* Welcome page: what the wizard will ask. */
#define IDC_WELCOME_INTRO 5000
#define IDC_WELCOME_NAME 5001
#define IDC_WELCOME_ENVIRONMENT 5002
#define IDC_WELCOME_MAIL 5003
#define IDC_WELCOME_NEWS 5004
#define IDC_WELCOME_PROVIDER 5006   /* listed only with the suite's own stack */
#define IDC_WELCOME_DOMAIN 5007     /* listed only with the suite's own stack */
#define IDC_WELCOME_FIRST IDC_WELCOME_INTRO
#define IDC_WELCOME_LAST IDC_WELCOME_DOMAIN

/* Name page. */
#define IDC_FULLNAME_FIRST 5100
#define IDC_FULLNAME_LABEL 5101
#define IDC_FULLNAME 5102
#define IDC_FULLNAME_LAST IDC_FULLNAME

/* Environment page. */
#define IDC_USERENV_FIRST 5200
#define IDC_USERENV_USER_LABEL 5201
#define IDC_USERENV_HOST_LABEL 5202
#define IDC_USERENV_ZONE_LABEL 5203
#define IDC_USERENV_USER 5204
#define IDC_USERENV_HOST 5205
#define IDC_USERENV_ZONE 5206       /* combo box: the zone list and a free field */
#define IDC_USERENV_LAST IDC_USERENV_ZONE

/* Mail page. */
#define IDC_MAIL_FIRST 5300
#define IDC_MAIL_HOST_LABEL 5301
#define IDC_MAIL_USER_LABEL 5302
#define IDC_MAIL_PASSWORD_LABEL 5303
#define IDC_MAIL_ADDRESS_LABEL 5304
#define IDC_MAIL_HOST 5305
#define IDC_MAIL_USER 5306
#define IDC_MAIL_PASSWORD 5307
#define IDC_MAIL_ADDRESS 5308
#define IDC_MAIL_LAST IDC_MAIL_ADDRESS

/* News page. */
#define IDC_NEWS_FIRST 5400
#define IDC_NEWS_HOST_LABEL 5401
#define IDC_NEWS_USER_LABEL 5402
#define IDC_NEWS_PASSWORD_LABEL 5403
#define IDC_NEWS_HOST 5404
#define IDC_NEWS_USER 5405
#define IDC_NEWS_PASSWORD 5406
#define IDC_NEWS_LAST IDC_NEWS_PASSWORD

/* Provider page (the dial-up account). */
#define IDC_ISP_HEADING 5500
#define IDC_ISP_NAME_LABEL 5501
#define IDC_ISP_PHONE_LABEL 5502
#define IDC_ISP_USER_LABEL 5503
#define IDC_ISP_PASSWORD_LABEL 5504
#define IDC_ISP_NAME 5505
#define IDC_ISP_PHONE 5506
#define IDC_ISP_USER 5507
#define IDC_ISP_PASSWORD 5508
#define IDC_ISP_FIRST IDC_ISP_HEADING
#define IDC_ISP_LAST IDC_ISP_PASSWORD

/* DNS page. */
#define IDC_DOMAIN_FIRST 5700
#define IDC_DOMAIN_NAME_LABEL 5701
#define IDC_DOMAIN_SERVER_LABEL 5702
#define IDC_DOMAIN_NAME 5703
#define IDC_DOMAIN_SERVER 5704
#define IDC_DOMAIN_LAST IDC_DOMAIN_SERVER

/* Done page; the spare lines are empty texts. */
#define IDC_DONE_HEADING 5800
#define IDC_DONE_READY 5801
#define IDC_DONE_SPARE_1 5802
#define IDC_DONE_INCOMPLETE_1 5803
#define IDC_DONE_INCOMPLETE_2 5804
#define IDC_DONE_SPARE_2 5805
#define IDC_DONE_SPARE_3 5806
#define IDC_DONE_PRESS_FINISH 5807
#define IDC_DONE_SPARE_4 5808
#define IDC_DONE_SPARE_5 5809
#define IDC_DONE_SPARE_6 5810
#define IDC_DONE_SPARE_7 5811
#define IDC_DONE_FIRST IDC_DONE_HEADING
#define IDC_DONE_LAST IDC_DONE_SPARE_7

#endif
