/* The message form of the KELVO_POINTING texts: the module's word, the
 * severity, the function's name and ": " before the text. */
#ifndef KP_MESSAGE_FORM_H
#define KP_MESSAGE_FORM_H

#define KP_E(fn) "KELVO_POINTING >>> ERROR in " fn ": "
#define KP_W(fn) "KELVO_POINTING >>> WARNING in " fn ": "

#endif
