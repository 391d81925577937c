/* AirPlay controller: play-info replies of the AirPlay service into
 * now-playing records, transport commands and play-info queries to it. */
#ifndef AIRPLAY_DATA_EXCHANGE_H
#define AIRPLAY_DATA_EXCHANGE_H

#include <stdint.h>

#include "player_msg.h"

/* The callback that gets each play-info record decoded (GUI thread); NULL
 * drops them. */
void airplay_data_register_ui_cb(player_ui_cb_t cb);
/* Routes the AirPlay service's messages (APP_ID_AIRPLAY) to airplay_uds_cb. */
void airplay_data_exchange_init(void);
/* The route: decodes a play-info reply (player_msg_decode) and hands the
 * record to the registered callback; anything else is dropped (a malformed
 * reply with a log line). */
void airplay_uds_cb(uint8_t app_id, uint8_t cmd1, uint8_t cmd2, const uint8_t *payload, uint16_t len);
/* Sends a transport command (MEDIA_CTRL_*) or asks for the play info; both
 * return what comm_mgr_send returns. */
int airplay_media_ctrl(int ctrl);
int airplay_play_check_info(void);

#endif /* AIRPLAY_DATA_EXCHANGE_H */
