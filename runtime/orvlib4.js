var orvLibNo=4;
//@include orvcore.js
