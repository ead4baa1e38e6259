
rem ---ORVALS---
rem ---ORVALS---

