#!/usr/bin/python3
"""Independent reference for the PDU and SMS tests: answers requests with
python3-gammu. Reads one request per line from the file named on the
command line and prints one answer line per request, fields separated by
tabs as key=value. Texts travel as hexadecimal UTF-8 so that any character
survives the trip.

Requests:
  decode <pdu hex>     -> ok, type, smsc, number, text, coding, class, mr,
                          udh, ref8, ref16, part, all, dt, smscdt, status
  split <text hex>     -> parts, coding, lengths (what gammu's splitter does
                          with the text in the default alphabet or UCS-2)
  submit <text hex>    -> pdus: the SMS-SUBMIT PDUs gammu builds for the
                          text, comma-separated
  link <pdu hex>,...   -> messages: how many messages gammu's LinkSMS makes
                          of the PDUs (given in any order); texts and
                          numbers: each message's whole text and sender,
                          comma-separated, in gammu's order
"""
import binascii
import sys

import gammu


def hexutf8(value):
    if value is None:
        return ''
    if isinstance(value, bytes):
        value = value.decode('latin-1')
    return binascii.hexlify(value.encode('utf-8', 'surrogatepass')).decode()


def stamp(value):
    return value.strftime('%Y-%m-%d %H:%M:%S') if value else ''


def decode(pdu_hex):
    try:
        sms = gammu.DecodePDU(binascii.unhexlify(pdu_hex))
    except gammu.GSMError as error:
        return {'ok': '0', 'error': str(error.args[0].get('Text', ''))}
    udh = sms.get('UDH', {})
    return {
        'ok': '1',
        'type': sms.get('Type', ''),
        'smsc': hexutf8(sms.get('SMSC', {}).get('Number', '')),
        'number': hexutf8(sms.get('Number', '')),
        'text': hexutf8(sms.get('Text', '')),
        'coding': sms.get('Coding', ''),
        'class': str(sms.get('Class', -1)),
        'mr': str(sms.get('MessageReference', 0)),
        'udh': udh.get('Type', ''),
        'ref8': str(udh.get('ID8bit', -1)),
        'ref16': str(udh.get('ID16bit', -1)),
        'part': str(udh.get('PartNumber', -1)),
        'all': str(udh.get('AllParts', 0)),
        'dt': stamp(sms.get('DateTime')),
        'smscdt': stamp(sms.get('SMSCDateTime')),
        'status': str(sms.get('DeliveryStatus', 0)),
    }


def split(text_hex):
    text = binascii.unhexlify(text_hex).decode('utf-8')
    info = {'Class': -1, 'Entries': [{'ID': 'ConcatenatedAutoTextLong', 'Buffer': text}]}
    parts = gammu.EncodeSMS(info)
    return {
        'parts': str(len(parts)),
        'coding': parts[0].get('Coding', '') if parts else '',
        'lengths': ','.join(str(p.get('Length', 0)) for p in parts),
    }


def submit(text_hex):
    text = binascii.unhexlify(text_hex).decode('utf-8')
    info = {'Class': -1, 'Entries': [{'ID': 'ConcatenatedAutoTextLong', 'Buffer': text}]}
    pdus = []
    for part in gammu.EncodeSMS(info):
        part['SMSC'] = {'Location': 0, 'Number': '+123'}
        part['Number'] = '+3361234'
        pdus.append(binascii.hexlify(gammu.EncodePDU(part)).decode().upper())
    return {'pdus': ','.join(pdus)}


def link(pdus_hex):
    parts = [gammu.DecodePDU(binascii.unhexlify(p)) for p in pdus_hex.split(',') if p]
    linked = gammu.LinkSMS([[p] for p in parts])
    texts, numbers = [], []
    for message in linked:
        decoded = gammu.DecodeSMS(message)
        if decoded and decoded.get('Entries'):
            text = ''.join(e.get('Buffer') or '' for e in decoded['Entries'])
        else:
            text = ''.join(p.get('Text') or '' for p in message)
        texts.append(hexutf8(text))
        numbers.append(hexutf8(message[0].get('Number', '')))
    return {'messages': str(len(linked)), 'texts': ','.join(texts), 'numbers': ','.join(numbers)}


def main():
    with open(sys.argv[1]) as requests:
        for line in requests:
            line = line.strip()
            if not line:
                continue
            kind, _, arg = line.partition(' ')
            answer = {'decode': decode, 'split': split, 'submit': submit, 'link': link}[kind](arg)
            print('\t'.join('%s=%s' % item for item in answer.items()))


if __name__ == '__main__':
    main()
